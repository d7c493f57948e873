#include "pictures/PictureError.h"

EPictureError PictureError(const QString& what, const QString& fileName, const QString& reason) {
  // A reason that is a sentence of its own brings its full stop.
  const QString end = reason.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".");
  return EPictureError(QStringLiteral("%1 \"%2\": %3%4").arg(what, fileName, reason, end));
}
