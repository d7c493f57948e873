/*
 * Splits extracted PDF text into pages of folded lines.
 */
#include "e2e/PageTexts.h"

std::vector<QStringList> PageLines(const QString& text) {
  QStringList pages = text.split(QLatin1Char('\f'));
  // The form feed after the last page leaves a blank piece that would count as a page.
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  std::vector<QStringList> result;
  for (const QString& page : pages) {
    QStringList lines;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
      const QString folded = line.simplified();
      if (!folded.isEmpty()) lines << folded;
    }
    result.push_back(lines);
  }
  return result;
}
