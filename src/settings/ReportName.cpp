/*
 * Tests a report name step by step and returns the message of the first test that fails.
 */
#include "settings/ReportName.h"

#include <QFile>

QString ReportNameProblem(const QString& name) {
  if (name.isEmpty()) return QStringLiteral("the report's name is empty");
  const QString quoted = QStringLiteral("the report's name \"%1\"").arg(name);
  if (name == QLatin1String(".") || name == QLatin1String(".."))
    return QStringLiteral("%1 is no file name").arg(quoted);
  if (name.contains(QLatin1Char('/')))
    return QStringLiteral("%1 holds a \"/\": it must be a file name, without a folder").arg(quoted);
  // The message leaves the name out, since quoting it would carry the control character along.
  for (const QChar c : name)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f)
      return QStringLiteral("the report's name holds a control character");
  // Encoded bytes count, not characters: in UTF-8, 101 letters "é" make 202 bytes and are refused.
  if (const qsizetype bytes = QFile::encodeName(name).size(); bytes > kLongestReportNameBytes)
    return QStringLiteral("the report's name is %1 bytes long; it may have at most %2")
        .arg(bytes)
        .arg(kLongestReportNameBytes);
  return {};
}
