/*
 * Derives the folders for switches and catalogues from the executable's folder by text alone. The
 * functions taking programDir do the work; those without it pass in the running program's folder.
 */
#include "sharelib/translate/TranslationPlaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "sharelib/translate/LanguageStore.h"

namespace {

QString withSlash(QString path) {
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}

// The installation prefix: the parent of the executable's folder.
QString prefixOf(const QString& programDir) {
  // Cleaning also absorbs the doubled slash: "/opt/vorlan/bin/" gives "/opt/vorlan".
  return QDir::cleanPath(programDir + QStringLiteral("/.."));
}

}  // namespace

TTranslationPlaces TTranslationPlaces::ForThisProgram() {
  return {withSlash(QCoreApplication::applicationDirPath()), LanguageStoreFile()};
}

QString TogglesDirFor(const QString& programDir) {
  const QString prefix = prefixOf(programDir);
  // withSlash matters for the prefix "/", which already ends in a slash: "/bin/" leads to "/etc",
  // not "//etc".
  const QString sysconfdir =
      prefix == QLatin1String("/usr") ? QStringLiteral("/etc") : withSlash(prefix) + "etc";
  return sysconfdir + QStringLiteral("/reportgen/Toggles/");
}

QString TogglesDir() {
  return TogglesDirFor(withSlash(QCoreApplication::applicationDirPath()));
}

bool ToggleExistsFor(const QString& programDir, const QString& name) {
  const QFileInfo toggle(TogglesDirFor(programDir) + name);
  // A folder of that name does not count as a switch.
  return toggle.exists() && !toggle.isDir();
}

bool ToggleExists(const QString& name) {
  return ToggleExistsFor(withSlash(QCoreApplication::applicationDirPath()), name);
}

QString LocaleDirFor(const QString& programDir) {
  return withSlash(prefixOf(programDir)) + QStringLiteral("share/reportgen/locale/");
}
