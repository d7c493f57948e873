/*
 * Takes the time from the environment, or from the clock when that value is unset, malformed or
 * negative.
 */
#include "docengine/DocumentTime.h"

QDateTime DocumentTime() {
  const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
  bool ok = false;
  const qint64 seconds = epoch.trimmed().toLongLong(&ok);
  if (ok && seconds >= 0) return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
  return QDateTime::currentDateTime();
}
