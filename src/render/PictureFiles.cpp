/*
 * Cuts paths at their last slash and last dot, as plain text.
 */
#include "render/PictureFiles.h"

QString FileNamePart(const QString& path) {
  return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ChangeFileExt(const QString& path, const QString& extension) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  // "a.b/c" keeps its directory's dot: only a later dot starts an extension.
  return (dot > slash ? path.left(dot) : path) + extension;
}
