// The HTML side of the render engine: what the pages of a chapter hold.

#include <QFileInfo>

#include <algorithm>

#include "content/ChapterData.h"
#include "content/ChapterFiles.h"
#include "content/ProcessEvents.h"
#include "content/TableData.h"
#include "render/AlignmentRow.h"
#include "render/HTMLEngine.h"
#include "render/Markup.h"
#include "render/RenderEngine.h"

namespace {

constexpr int kRowsPerHtmlPage = 500;
const QString kTopNavigation = QStringLiteral("!TopNav!");

// Whatever is neither right nor centred, haGeneral included, becomes left.
QString htmlAlignment(TgtHAlignment alignment) {
  switch (alignment) {
    case haRight:
      return QStringLiteral("right");
    case haCenter:
      return QStringLiteral("center");
    default:
      return QStringLiteral("left");
  }
}

bool isTableFile(const QString& fileName) {
  return QFileInfo(fileName).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
}

}  // namespace

void TRenderEngine::setupHtml() {
  THTMLEngine& html = *htmlEngine_;
  // The table has one colour setting, so at most one of the two flags is on; other settings leave
  // both off.
  html.AltColumns = model_.TableSettings.Colors == ccAlternatingColumns;
  html.AltRows = model_.TableSettings.Colors == ccAlternatingRows;
  html.Border = model_.TableSettings.Border == 1 ? 1 : 0;
  html.Description = model_.Description;
  // The report's file name serves as a directory here, with index.html as its entry page.
  html.SetFileName(model_.ReportFileName() + QStringLiteral("/index.html"));
}

void TRenderEngine::renderHtmlChapter(const TChapterData& chapter) {
  THTMLEngine& html = *htmlEngine_;
  // The page must be open before title, navigation placeholder and body are added to it.
  html.NewPage();
  html.Paragraph(chapter.Description(), pkChapter, QString());
  html.AddContentsEntry(chapter.Description());
  html.Paragraph(kTopNavigation, pkPlaceholder, QString());
  if (isTableFile(chapter.FileName()))
    writeHtmlTable(chapter);
  else if (!html.Picture(chapter.FileName(), !IsPngFile(chapter.FileName())))
    cut_ = ctPictureLeftOut;
}

void TRenderEngine::writeHtmlTable(const TChapterData& chapter) {
  THTMLEngine& html = *htmlEngine_;
  // The table is a member so that Cancel can reach it while it loads; the guard below drops it on
  // every way out, exceptions included.
  table_ = std::make_unique<TTableData>();
  struct TTableReset {
    std::unique_ptr<TTableData>& table;
    ~TTableReset() { table.reset(); }
  } reset{table_};
  // A stop that came before the table existed had nothing to cancel, so it is passed on here,
  // ahead of the loading.
  if (WorkStopped()) table_->Cancel();
  if (!table_->LoadFromFile(chapter.FileName())) {
    if (table_->Cancelled()) cut_ = ctTableUnread;
    return;
  }
  // Has to come before the rows are counted and row 0 is written as the headings.
  aligned_ = ReadAlignmentRow(*table_, alignments_);
  // The heading row is not counted. An empty table gives 0 instead of -1, as TableProgress takes a
  // negative count for a table still being read.
  progress_.Rows = std::max(0, table_->RowCount() - 1);
  html.StartTable();
  writeHtmlRow(0);
  for (int r = 1; r < table_->RowCount(); ++r) {
    // A stop ends the table after the rows written so far.
    if (!ProcessPendingEvents()) {
      cut_ = ctTableCut;
      break;
    }
    // Row 0 is repeated on each new page. With 1200 rows below the headings, the pages hold rows 1
    // to 499, 500 to 999 and 1000 to 1200.
    if (r % kRowsPerHtmlPage == 0) {
      html.EndTable();
      html.NewPage();
      html.Paragraph(kTopNavigation, pkPlaceholder, QString());
      html.StartTable();
      writeHtmlRow(0);
    }
    writeHtmlRow(r);
    progress_.RowsDrawn = r;
  }
  // Reached after a stop as well, so a table cut short is still closed.
  html.EndTable();
}

// Each row gets ColumnCount cells, so the columns stay in line: a short row is filled up with
// empty cells, and a row that does not exist consists of them.
void TRenderEngine::writeHtmlRow(int row) {
  THTMLEngine& html = *htmlEngine_;
  const bool exists = row < table_->RowCount();
  const int cellCount = exists ? table_->Row(row).CellCount() : 0;
  html.StartRow();
  for (int i = 0; i < table_->ColumnCount(); ++i) {
    html.StartCell();
    if (i < cellCount) {
      const QString text = table_->Row(row).Cell(i);
      int red = 0, green = 0, blue = 0;
      if (MatchColourCell(text, red, green, blue)) {
        // R × 65536 + G × 256 + B in 32 bits, as at least six hex digits.
        const quint32 rgb = static_cast<quint32>(red) * 65536u +
                            static_cast<quint32>(green) * 256u + static_cast<quint32>(blue);
        // Padding keeps the leading zeros: "RGB 0, 0, 255" gives FF, then 0000FF.
        const QString hex = QString::number(rgb, 16).toUpper().rightJustified(6, QLatin1Char('0'));
        html.AddLine(QStringLiteral("<div style=\"background-color: #") + hex +
                     QStringLiteral("; width: 16px; height: 16px;\" />"));
      } else {
        // alignments_ is read only when an alignment row was found, and must then have an entry
        // for every column.
        const QString align =
            aligned_ ? htmlAlignment(alignments_[static_cast<std::size_t>(i)]) : QString();
        html.Paragraph(text, row == 0 ? pkHeaderCell : pkCell, align);
      }
    }
    html.EndCell();
  }
  html.EndRow();
}
