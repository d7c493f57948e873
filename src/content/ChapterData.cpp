/*
 * Builds chapters from the index's values and keeps them in lists of shared pointers, so assigning
 * a list copies pointers and both lists then show the same chapters.
 */
#include "content/ChapterData.h"

#include <QRegularExpression>
#include <utility>

#include "content/ListError.h"

namespace {

// For example, "#Stock $(2-5)$" becomes "Stock (2/5)", while "##A" keeps its second "#". The
// expression is compiled once and shared by later calls.
QString chapterTitle(const QString& description) {
  static const QRegularExpression counted(QStringLiteral("\\$\\((\\d+)-(\\d+)\\)\\$"));
  QString title = description.startsWith(QLatin1Char('#')) ? description.mid(1) : description;
  if (title.contains(QLatin1Char('$'))) title.replace(counted, QStringLiteral("(\\1/\\2)"));
  return title;
}

}  // namespace

TChapterData::TChapterData(QString Number, int RowEstimate, double SizeEstimate, QString FileName,
                           const QString& Description)
    : number_(std::move(Number)),
      description_(chapterTitle(Description)),
      fileName_(std::move(FileName)),
      sizeEstimate_(SizeEstimate),
      rowEstimate_(RowEstimate) {}

int TChapterList::Add(std::shared_ptr<const TChapterData> Chapter) {
  items_.push_back(std::move(Chapter));
  return Count() - 1;
}

void TChapterList::Assign(const TChapterList& Source) {
  if (&Source != this) items_ = Source.items_;
}

const TChapterData& TChapterList::Items(int Index) const {
  // Tested before the cast, which would turn -1 into a huge unsigned index.
  if (Index < 0 || Index >= Count()) throw EListError(Index);
  return *items_[static_cast<std::size_t>(Index)];
}
