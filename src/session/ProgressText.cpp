/*
 * Cuts the middle out of a long title: 60 characters beginning with "Chapter " keep those 8, "..."
 * and the last 43.
 */
#include "session/ProgressText.h"

QString ShortenChapterTitle(const QString& title) {
  constexpr qsizetype kLongest = 50;
  if (title.size() <= kLongest) return title;
  const QString head = title.left(title.indexOf(QLatin1Char(' ')) + 1);
  const qsizetype tailStart = title.size() - kLongest - 1 + head.size();
  return head + QStringLiteral("...") +
         (tailStart < title.size() ? title.mid(tailStart) : QString());
}
