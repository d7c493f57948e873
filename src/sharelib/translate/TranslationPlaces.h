#pragma once

#include <QString>

// Where the translation set-up looks, for one installation and one user.
// The program uses ForThisProgram(); tests name their own folders.
struct TTranslationPlaces {
  // The folder of the executable with its trailing "/": the installation,
  // and the name of its entry in the language store.
  QString ProgramDir;
  // The per-user language store (see LanguageStore.h).
  QString StoreFile;

  static TTranslationPlaces ForThisProgram();
};

// The installation's configuration folder for switches:
// <sysconfdir>/reportgen/Toggles/, where the prefix is the parent of the
// executable's folder and sysconfdir is /etc for the prefix /usr, else
// <prefix>/etc. From the build folder (build/bin) it is
// build/etc/reportgen/Toggles/.
QString TogglesDirFor(const QString& programDir);
QString TogglesDir();
// Whether the switch file name exists in TogglesDir() (its content does not
// matter).
bool ToggleExists(const QString& name);
bool ToggleExistsFor(const QString& programDir, const QString& name);

// Catalogues beyond those carried in the program, one file per language:
// <prefix>/share/reportgen/locale/<code>/LC_MESSAGES/default.mo.
QString LocaleDirFor(const QString& programDir);
