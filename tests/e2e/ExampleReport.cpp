/*
 * Turns the example's displacement table file into one string per body row, dropping a leading
 * byte-order mark, empty lines and the header row on the way.
 */
#include "e2e/ExampleReport.h"

#include "common/TestSupport.h"

QStringList ExampleDisplacementRows() {
  QString text = QString::fromUtf8(testsupport::ReadFile(
      QStringLiteral(REPORTGEN_EXAMPLES "/dam-report/tables/displacements.txt")));
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  QStringList rows;
  for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    rows << line.split(QLatin1Char('\t')).join(QLatin1Char(' '));
  rows.removeFirst();  // the header row
  return rows;
}
