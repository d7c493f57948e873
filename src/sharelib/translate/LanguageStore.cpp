/*
 * Remembers the chosen language in an INI file, with one entry per program folder, so that several
 * installations can share the file. Reading and writing both build the key with entryName and so
 * must keep agreeing on it.
 */
#include "sharelib/translate/LanguageStore.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

QString entryName(QString programDir) {
  // QSettings treats a slash in a key as a group separator. The percent sign is escaped first, or
  // the one in "%2F" would be escaped again: "/a%b" becomes "%2Fa%25b".
  return programDir.replace(QLatin1Char('%'), QLatin1String("%25"))
      .replace(QLatin1Char('/'), QLatin1String("%2F"));
}

}  // namespace

QString LanguageStoreFileIn(const QString& configHome) {
  return configHome + QStringLiteral("/Vorlan/Language.ini");
}

QString LanguageStoreFile() {
  // The same folder as the settings file's, "." when none can be named.
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return LanguageStoreFileIn(base.isEmpty() ? QStringLiteral(".") : base);
}

QString ReadStoredLanguage(const QString& storeFile, const QString& programDir) {
  const QSettings store(storeFile, QSettings::IniFormat);
  return store.value(entryName(programDir)).toString();
}

bool WriteStoredLanguage(const QString& storeFile, const QString& programDir, const QString& code) {
  QSettings store(storeFile, QSettings::IniFormat);
  store.setValue(entryName(programDir), code);
  // setValue only changes memory; status() can report a failed write only after this.
  store.sync();
  return store.status() == QSettings::NoError;
}
