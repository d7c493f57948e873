/*
 * Turns the steps of a report into calls on html_, whose Finish writes the pages. Setup gives it
 * the table look and the file name; each chapter then opens a page and adds its contents entry,
 * and its tables and pictures follow there. When the work is stopped, cut_ records what was left
 * out.
 */
#include "render/HtmlRenderEngine.h"

#include <algorithm>

#include "content/ChapterFiles.h"
#include "content/TableData.h"
#include "content/WorkControl.h"
#include "render/AlignmentRow.h"
#include "render/Markup.h"
#include "render/TitlePageText.h"
#include "sharelib/translate/Translate.h"

namespace {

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

}  // namespace

void THtmlRenderEngine::Setup() {
  html_.AltColumns = model_.TableSettings.Colors == ccAlternatingColumns;
  html_.AltRows = model_.TableSettings.Colors == ccAlternatingRows;
  html_.Border = model_.TableSettings.Border == 1 ? 1 : 0;
  html_.Description = model_.Description;
  html_.SetFileName(model_.WriteFileName() + QStringLiteral("/index.html"));
}

void THtmlRenderEngine::WriteTitlePage() {
  html_.TitlePage(TranslateText(QStringLiteral("VORLAN Report")),
                  DescriptionLines(model_.Description) << ReportDateText(madeAt_));
}

// The titles are not needed here: WriteChapterTitle adds each entry as its chapter begins.
void THtmlRenderEngine::WriteContents(const QStringList& /*chapterTitles*/) {
  html_.StartIndex();
}

void THtmlRenderEngine::Finish() {
  html_.Finish();
}

// The page must be opened first, since the paragraphs go to the current page. Only its subject is
// reduced to plain text; the heading and the contents entry get the title with its markup. The
// placeholder keeps the place of the navigation bar, which needs the final page count.
void THtmlRenderEngine::WriteChapterTitle(const QString& title) {
  html_.NewPage(MarkupPlainText(title));
  html_.Paragraph(title, pkChapter, QString());
  html_.AddContentsEntry(title);
  html_.Paragraph(kNavigationPlaceholder, pkPlaceholder, QString());
}

void THtmlRenderEngine::WritePicture(const QString& fileName) {
  if (!html_.Picture(fileName, !IsPngFile(fileName))) cut_ = ctPictureLeftOut;
}

void THtmlRenderEngine::WriteTable(TTableData& table) {
  aligned_ = ReadAlignmentRow(table, alignments_);
  // Row 0 is the header and does not count; an empty table gives 0, not -1.
  progress_.Rows = std::max(0, table.RowCount() - 1);
  work_.CallEventsHookSoon();  // the writing has begun: a progress display shows it at once
  html_.StartTable();
  writeRow(table, 0);
  const int rowsPerPage = ExportFormat(etHTML).RowsPerPage;
  for (int r = 1; r < table.RowCount(); ++r) {
    // A stop ends the table after the rows written so far.
    if (!work_.ProcessPendingEvents()) {
      cut_ = ctTableCut;
      break;
    }
    // With 500 rows per page, the first page holds the header and rows 1 to 499, the next one the
    // header and rows 500 to 999.
    if (r % rowsPerPage == 0) {
      // Every continuation page repeats the header row.
      html_.EndTable();
      html_.ContinuationPage();
      html_.Paragraph(kNavigationPlaceholder, pkPlaceholder, QString());
      html_.StartTable();
      writeRow(table, 0);
    }
    writeRow(table, r);
    progress_.RowsDrawn = r;
  }
  // Also reached after a stop, so that a cut table is still closed.
  html_.EndTable();
}

// Writes a cell for every column; those past the end of a short row, or of a row the table does
// not have, stay empty.
void THtmlRenderEngine::writeRow(const TTableData& table, int row) {
  const bool exists = row < table.RowCount();
  const int cellCount = exists ? table.Row(row).CellCount() : 0;
  html_.StartRow();
  for (int i = 0; i < table.ColumnCount(); ++i) {
    html_.StartCell();
    if (i < cellCount) {
      const QString text = table.Row(row).Cell(i);
      int red = 0, green = 0, blue = 0;
      if (MatchColourCell(text, red, green, blue)) {
        // R × 65536 + G × 256 + B in 32 bits, as at least six hex digits.
        const quint32 rgb = static_cast<quint32>(red) * 65536u +
                            static_cast<quint32>(green) * 256u + static_cast<quint32>(blue);
        // "RGB 255, 128, 0" gives 16744448, "FF8000"; "RGB 0, 0, 255" gives "FF", padded to
        // "0000FF".
        const QString hex = QString::number(rgb, 16).toUpper().rightJustified(6, QLatin1Char('0'));
        html_.AddLine(QStringLiteral("<div style=\"background-color: #") + hex +
                      QStringLiteral("; width: 16px; height: 16px;\" />"));
      } else {
        const QString align =
            aligned_ ? htmlAlignment(alignments_[static_cast<std::size_t>(i)]) : QString();
        html_.Paragraph(text, row == 0 ? pkHeaderCell : pkCell, align);
      }
    }
    html_.EndCell();
  }
  html_.EndRow();
}
