/*
 * Finds the translation catalogue of a language code, first among those already read from the
 * program's resources, then in the resources, and last as a file under localeDir. Resource bytes
 * are cached by code for the life of the process; a file is read anew on each call.
 */
#include "sharelib/translate/CatalogueSource.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

// Resource names are compared without regard to case: the code's letters
// are put in capitals, as the build names the resources.
QString resourceName(const QString& code) {
  // "pt_BR" becomes "LC_MESSAGES_PT_BR".
  return QStringLiteral("LC_MESSAGES_") + code.toUpper();
}

QString resourcePath(const QString& code) {
  return QStringLiteral(":/LC_MESSAGES/") + resourceName(code);
}

// The code is appended directly, so localeDir must end with a slash.
QString filePath(const QString& code, const QString& localeDir) {
  return localeDir + code + QStringLiteral("/LC_MESSAGES/default.mo");
}

QHash<QString, QByteArray>& carriedCatalogues() {
  static QHash<QString, QByteArray> catalogues;
  return catalogues;
}

}  // namespace

bool CatalogueExists(const QString& code, const QString& localeDir) {
  return carriedCatalogues().contains(code) || QFileInfo::exists(resourcePath(code)) ||
         QFileInfo(filePath(code, localeDir)).isFile();
}

std::optional<TCatalogueSource> FindCatalogue(const QString& code, const QString& localeDir) {
  auto carried = carriedCatalogues().constFind(code);
  if (carried == carriedCatalogues().cend()) {
    QFile resource(resourcePath(code));
    if (resource.open(QIODevice::ReadOnly))
      carried = carriedCatalogues().insert(code, resource.readAll());
  }
  // The returned QByteArray shares its data with the cached one, so the bytes are not copied.
  if (carried != carriedCatalogues().cend()) return TCatalogueSource{*carried, resourceName(code)};
  QFile file(filePath(code, localeDir));
  // isFile() turns away a directory or another special file of that name before it is opened.
  if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return TCatalogueSource{file.readAll(), file.fileName()};
}
