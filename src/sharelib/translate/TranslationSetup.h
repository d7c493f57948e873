#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "sharelib/translate/TranslationPlaces.h"

// The choice of the interface language at start-up. Called once, before any
// window exists: with the switch file TRANSLATION_OFF in TogglesDir()
// translation stays off and nothing is read or written; otherwise the
// language stored for this installation is activated, or the user is asked
// once (ChooseLanguage) and the answer stored. TranslationEnabled() is then
// true exactly when a language code was activated, even one whose catalogue
// is missing or refused (its texts then stay English).
void InitTranslation(const TTranslationPlaces& places = TTranslationPlaces::ForThisProgram());

// The language stored for the installation; when none (or an empty one) is
// stored, the one ChooseLanguage returns, which is then stored, even empty.
QString GetLanguage(const TTranslationPlaces& places);
// The one available language without asking; with several, the user's
// choice; empty when none is available or the user chose none.
QString ChooseLanguage(const TTranslationPlaces& places);
// The codes with a catalogue, in the order of KnownLanguageCodes(), with
// "en" put first when several are found and English is not among them.
void GetAvailableLanguages(QStringList& list, const QString& localeDir);

// Makes code the active language: its catalogue's translations are used by
// TranslateText from now on. A catalogue that does not declare UTF-8 is
// refused with a message box, and its texts stay English.
void UseLanguage(const QString& code, const QString& localeDir);

// The code UseLanguage activated last; empty while translation is off.
QString ActiveLanguage();

// Asks the user to pick one of several codes; returns the chosen code or
// an empty one. The desktop program installs its language dialog here.
using TLanguageChooser = std::function<QString(const QStringList& codes)>;
void SetLanguageChooser(TLanguageChooser chooser);
