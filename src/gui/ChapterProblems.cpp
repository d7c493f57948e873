/*
 * Builds the message about unreadable chapters as plain text. ChapterProblemsText puts a counting
 * line from countLine first, then one line per chapter with its reason from TranslatedFileProblem,
 * and closes with the number left out. The time argument changes the wording of the counting line
 * alone.
 */
#include "gui/ChapterProblems.h"

#include <QStringList>

#include "sharelib/translate/Translate.h"

namespace {

constexpr int kListedChapters = 10;

QString countLine(qsizetype count, TChapterProblemTime time);

}  // namespace

// Each reason with a literal of its own, so that the catalogues know them.
QString TranslatedFileProblem(TFileProblem problem) {
  switch (problem) {
    case TFileProblem::None:
      break;
    case TFileProblem::Missing:
      return TranslateText(QStringLiteral("the file does not exist"));
    case TFileProblem::NotRegular:
      return TranslateText(QStringLiteral("it is no regular file"));
    case TFileProblem::Unreadable:
      return TranslateText(QStringLiteral("it cannot be read"));
    case TFileProblem::OutsideContent:
      return TranslateText(QStringLiteral("it lies outside the content directory"));
  }
  // None, like a value outside the enumeration, ends here and gives an empty reason.
  return {};
}

namespace {

QString countLine(qsizetype count, TChapterProblemTime time) {
  if (time == cpDuringRun) {
    if (count == 1)
      return TranslateText(
          QStringLiteral("1 chapter could not be read while the report was made:"));
    // The number goes in after translation, so the catalogue key stays the same for all counts and
    // a translator may place %s freely.
    return TranslateText(QStringLiteral("%s chapters could not be read while the report was made:"))
        .replace(QLatin1String("%s"), QString::number(count));
  }
  if (count == 1) return TranslateText(QStringLiteral("1 chapter cannot be read:"));
  return TranslateText(QStringLiteral("%s chapters cannot be read:"))
      .replace(QLatin1String("%s"), QString::number(count));
}

}  // namespace

QString ChapterProblemsText(const QList<TUnreadableChapter>& chapters, TChapterProblemTime time) {
  QStringList lines{countLine(chapters.size(), time)};
  for (qsizetype i = 0; i < chapters.size() && i < kListedChapters; ++i) {
    const TUnreadableChapter& chapter = chapters[i];
    // One arg call with three values fills the places in a single pass, so a title that contains
    // "%2" stays as it is.
    lines << QStringLiteral("\"%1\" (%2): %3")
                 .arg(chapter.Title, chapter.FileName, TranslatedFileProblem(chapter.Problem));
  }
  // With 12 chapters, ten are listed and this line says "and 2 more"; with exactly ten it is left
  // out.
  if (chapters.size() > kListedChapters)
    lines << TranslateText(QStringLiteral("and %s more"))
                 .replace(QLatin1String("%s"), QString::number(chapters.size() - kListedChapters));
  return lines.join(QStringLiteral("\r\n"));
}
