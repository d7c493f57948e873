#pragma once

#include <QString>
#include <QStringList>

// The language codes a catalogue may be carried for, in the order the
// language dialog offers them.
const QStringList& KnownLanguageCodes();

// The English name of a language code ("English" for "en", "Spanish (Spain)"
// for "es"); the code itself when it has no name.
QString EnglishLanguageName(const QString& code);
