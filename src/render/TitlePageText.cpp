#include "render/TitlePageText.h"

#include <QLocale>
#include <QRegularExpression>

QDateTime ReportTime() {
  const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
  bool ok = false;
  const qint64 seconds = epoch.trimmed().toLongLong(&ok);
  if (ok && seconds >= 0) return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
  return QDateTime::currentDateTime();
}

QString ReportDateText(const QDateTime& time) {
  return QLocale().toString(time.date(), QLocale::LongFormat);
}

QStringList DescriptionLines(const QString& description) {
  static const QRegularExpression lineEnd(QStringLiteral("\\r\\n?|\\n"));
  QStringList lines = description.split(lineEnd);
  lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
  return lines;
}
