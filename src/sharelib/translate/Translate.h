#pragma once

#include <QString>
#include <functional>

// The text in the active interface language, the English text being the key.
// While no catalogue is active the text itself is returned. In both cases the
// two-character sequences "\n" and "\t" then become CR LF and TAB.
QString TranslateText(const QString& text);

// The catalogue look-up behind TranslateText. Empty (translation off) until
// the translation set-up installs one; it returns the translated text, or
// the key itself when the catalogue has no entry.
using TTranslationLookup = std::function<QString(const QString&)>;
void SetTranslationLookup(TTranslationLookup lookup);

// Whether a language is active (a look-up is installed).
bool TranslationEnabled();
