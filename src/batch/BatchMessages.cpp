/*
 * Shapes and prints the lines of the batch program. PrintError and PrintWarning pass their text
 * through MessagePart and add the prefix, while PrintOut writes its text unchanged. StopMessage
 * only builds a sentence from the stop point and the chapter list; printing it is left to the
 * caller.
 */
#include "batch/BatchMessages.h"

#include <QLocale>
#include <cstdio>

#include "content/ChapterData.h"

namespace {

// The flush makes a line appear at once even when the stream is a pipe or a file, which would
// otherwise be buffered.
void printLine(std::FILE* stream, const QString& text) {
  std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

// Groups digits the English way whatever the user's locale: 12345 becomes "12,345".
QString number(int n) {
  return QLocale(QLocale::English).toString(n);
}

// "chapter 1" or "chapters 1 to 3".
QString chaptersUpTo(int count) {
  return count == 1 ? QStringLiteral("chapter 1") : QStringLiteral("chapters 1 to %1").arg(count);
}

}  // namespace

// The pair "\r\n" is replaced first, or it would leave two spaces. Trimming comes before the full
// stop test, so "Cannot write.\r\n" ends as "cannot write".
QString MessagePart(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String(" "));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text = text.trimmed();
  // Only a single full stop goes; a text ending in "..." keeps its dots.
  if (text.endsWith(QLatin1Char('.')) && !text.endsWith(QLatin1String(".."))) text.chop(1);
  // The core's sentences ("The content index ...", "Cannot write ...") go
  // on in lower case after the colon; a name in capitals stays.
  if (text.size() > 1 && text[0].isUpper() && text[1].isLower()) text[0] = text[0].toLower();
  return text;
}

void PrintError(const QString& text) {
  printLine(stderr, QStringLiteral("reportgen-batch: ") + MessagePart(text));
}

void PrintWarning(const QString& text) {
  printLine(stderr, QStringLiteral("reportgen-batch: warning: ") + MessagePart(text));
}

void PrintOut(const QString& text) {
  printLine(stdout, text);
}

QString StopMessage(const TStopPoint& stop, const TChapterList& chapters, const QString& report) {
  const int count = chapters.Count();
  // Takes an index from 0 and shows it from 1. An index outside the list gives an empty title
  // instead of reaching into the list.
  const auto chapter = [&](int index) {
    return QStringLiteral("chapter %1 of %2 \"%3\"")
        .arg(index + 1)
        .arg(count)
        .arg(index >= 0 && index < count ? chapters.Items(index).Description() : QString());
  };
  switch (stop.Phase) {
    case TStopPoint::spNotStopped:
      break;
    case TStopPoint::spBeforeChapters:
      return QStringLiteral("stopped before the first chapter; no report was written");
    case TStopPoint::spWriting:
      return QStringLiteral("stopped while the report's files were written; no report was written");
    case TStopPoint::spAbandoned:
      return QStringLiteral("stopped at once; no report was written");
    case TStopPoint::spAfterChapter:
      // Chapter counts from 0: with five chapters, 4 means the report is complete, while 1 gives
      // "stopped after chapter 2 of 5" and "holds chapters 1 to 2".
      if (stop.Chapter >= count - 1)
        return QStringLiteral("stopped after the last chapter; the report \"%1\" is complete")
            .arg(report);
      // All values go in with one arg call, so a "%2" inside a chapter title or report name is not
      // taken for a placeholder.
      return QStringLiteral("stopped after %1; the report \"%2\" holds %3")
          .arg(chapter(stop.Chapter), report, chaptersUpTo(stop.Chapter + 1));
    case TStopPoint::spInChapter: {
      QString where;
      QString what;
      switch (stop.Cut) {
        case ctTableCut:
          where = QStringLiteral(" after %1 of %2 rows")
                      .arg(number(stop.Table.RowsDrawn), number(stop.Table.Rows));
          what = QStringLiteral("cut after that row");
          break;
        case ctTableUnread:
          where = QStringLiteral(" while its table was read");
          what = QStringLiteral("without its table");
          break;
        case ctPictureLeftOut:
          where = QStringLiteral(" while its picture was drawn");
          what = QStringLiteral("without its picture");
          break;
        case ctWhole:
          break;
      }
      // The chapter in progress counts as held. Chapter 2 of five, cut at 1200 of 5000 rows, gives
      // "after 1,200 of 5,000 rows" and "holds chapters 1 to 3, the last one cut after that row";
      // with Chapter 0, "the last one" is dropped.
      const int held = stop.Chapter + 1;
      return QStringLiteral("stopped in %1%2; the report \"%3\" holds %4, %5%6")
          .arg(chapter(stop.Chapter), where, report, chaptersUpTo(held),
               held == 1 ? QString() : QStringLiteral("the last one "), what);
    }
  }
  // Reached for spNotStopped, and for a phase that the switch does not know.
  return QStringLiteral("stopped");
}
