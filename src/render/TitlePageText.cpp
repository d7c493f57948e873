/*
 * Prepares the title page's date and description lines.
 */
#include "render/TitlePageText.h"

#include <QLocale>
#include <QRegularExpression>

QString ReportDateText(const QDateTime& time) {
  return QLocale().toString(time.date(), QLocale::LongFormat);
}

QStringList DescriptionLines(const QString& description) {
  // "\r\n" matches as one line end, not two.
  static const QRegularExpression lineEnd(QStringLiteral("\\r\\n?|\\n"));
  QStringList lines = description.split(lineEnd);
  // Trimming is only for the test; lines kept retain their outer blanks.
  lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
  return lines;
}
