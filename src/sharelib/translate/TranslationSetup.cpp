/*
 * Decides at start-up which language is active and installs the matching look-up for
 * TranslateText. InitTranslation takes the code from the store or, failing that, from the chooser,
 * and hands it to UseLanguage, which loads and checks the catalogue. The chooser and the active
 * code are process-wide, so SetLanguageChooser has to run before InitTranslation if the user is to
 * be asked.
 */
#include "sharelib/translate/TranslationSetup.h"

#include <memory>
#include <utility>

#include "sharelib/components/UserMessages.h"
#include "sharelib/translate/CatalogueSource.h"
#include "sharelib/translate/LanguageCodes.h"
#include "sharelib/translate/LanguageStore.h"
#include "sharelib/translate/MoCatalogue.h"
#include "sharelib/translate/Translate.h"

namespace {

TLanguageChooser& languageChooser() {
  static TLanguageChooser chooser;
  return chooser;
}

QString& activeLanguage() {
  static QString code;
  return code;
}

QString keyItself(const QString& key) {
  return key;
}

// The refusal boxes are the translation machinery's own and stay English:
// no catalogue is usable when they are shown.
void refuse(const QString& text) {
  ShowErrorMessage(text, QStringLiteral("Localization problem"));
}

}  // namespace

void SetLanguageChooser(TLanguageChooser chooser) {
  languageChooser() = std::move(chooser);
}

void UseLanguage(const QString& code, const QString& localeDir) {
  // A code without a usable catalogue still counts as active: every text
  // then comes back in English.
  SetTranslationLookup(&keyItself);
  // Set before the catalogue is examined, so the early returns below leave the code active with
  // English texts.
  activeLanguage() = code;
  const std::optional<TCatalogueSource> found = FindCatalogue(code, localeDir);
  if (!found) return;
  QString reason;
  std::optional<TMoCatalogue> catalogue = TMoCatalogue::Parse(found->Data, &reason);
  if (!catalogue) {
    refuse(QStringLiteral("The translation for the language code %1 (in %2) cannot be read: %3. "
                          "Translations are turned off.")
               .arg(code, found->Source, reason));
    return;
  }
  if (!catalogue->DeclaresUtf8()) {
    refuse(QStringLiteral("The translation for the language code ") + code +
           QStringLiteral(" (in ") + found->Source +
           QStringLiteral(") does not have charset=utf-8 in its Content-Type. Translations are "
                          "turned off."));
    return;
  }
  // std::function needs a copyable callable, but the catalogue can only be moved because of its
  // plural rule. The shared pointer solves this and keeps the catalogue alive as long as the
  // look-up is installed.
  auto shared = std::make_shared<const TMoCatalogue>(std::move(*catalogue));
  SetTranslationLookup([shared](const QString& key) { return shared->Lookup(key).value_or(key); });
}

void GetAvailableLanguages(QStringList& list, const QString& localeDir) {
  list.clear();
  for (const QString& code : KnownLanguageCodes())
    if (CatalogueExists(code, localeDir)) list << code;
  // Lets the user pick English, whose texts are the keys and need no catalogue. A single other
  // language stays alone, and ChooseLanguage then takes it without asking.
  if (list.size() > 1 && !list.contains(QLatin1String("en")) &&
      !list.contains(QLatin1String("en-US")))
    list.prepend(QStringLiteral("en"));
}

QString ChooseLanguage(const TTranslationPlaces& places) {
  QStringList list;
  GetAvailableLanguages(list, LocaleDirFor(places.ProgramDir));
  if (list.isEmpty()) return {};
  if (list.size() == 1) return list.first();
  return languageChooser() ? languageChooser()(list) : QString();
}

QString GetLanguage(const TTranslationPlaces& places) {
  const QString stored = ReadStoredLanguage(places.StoreFile, places.ProgramDir);
  if (!stored.isEmpty()) return stored;
  const QString code = ChooseLanguage(places);
  // The choice applies to this run even when it cannot be stored.
  WriteStoredLanguage(places.StoreFile, places.ProgramDir, code);
  return code;
}

QString ActiveLanguage() {
  // InitTranslation switches off the look-up but leaves the old code in place, hence the test.
  return TranslationEnabled() ? activeLanguage() : QString();
}

void InitTranslation(const TTranslationPlaces& places) {
  // Comes first, so a language from an earlier call does not survive the switch file or an empty
  // choice.
  SetTranslationLookup(nullptr);
  if (ToggleExistsFor(places.ProgramDir, QStringLiteral("TRANSLATION_OFF"))) return;
  const QString code = GetLanguage(places);
  if (!code.isEmpty()) UseLanguage(code, LocaleDirFor(places.ProgramDir));
}
