#pragma once

#include <QString>

// The interface language chosen for each installation, per user, kept in
// $XDG_CONFIG_HOME/Vorlan/Language.ini (~/.config when the variable is
// unset or empty). The file is an INI file as QSettings writes it: one entry
// under [General] per installation, its name the executable's folder with
// the trailing "/", its value the language code ("en", "es", "ja", "zh"),
// possibly empty (the program then asks again at its next start).
//
// QSettings reads "/" in a name as a group separator, so every "/" of the
// folder is written as "%2F" and every "%" as "%25" before QSettings adds
// its own escapes: in the file, the folder /opt/vorlan/bin/ appears as
//   %252Fopt%252Fvorlan%252Fbin%252F=ja
// Deleting the line, or emptying its value, makes the next start ask again.

// The store of the user running the program.
QString LanguageStoreFile();
// The store under a given configuration folder (an XDG_CONFIG_HOME).
QString LanguageStoreFileIn(const QString& configHome);

// The stored code of the installation in programDir; empty when none.
QString ReadStoredLanguage(const QString& storeFile, const QString& programDir);
// Stores code (even an empty one) for the installation in programDir;
// false when the store cannot be written.
bool WriteStoredLanguage(const QString& storeFile, const QString& programDir, const QString& code);
