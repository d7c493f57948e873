#include "pictures/PictureError.h"

EPictureError PictureError(const QString& what, const QString& fileName, const QString& reason) {
  return EPictureError(QStringLiteral("%1 \"%2\": %3.").arg(what, fileName, reason));
}
