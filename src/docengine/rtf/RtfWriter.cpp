#include "docengine/rtf/RtfWriter.h"

#include <QFileInfo>

#include "docengine/rtf/RtfBlockWriter.h"
#include "docengine/rtf/RtfContents.h"
#include "docengine/rtf/RtfText.h"

namespace docengine {

namespace {

QByteArray number(double pixels) {
  return QByteArray::number(Twips(pixels));
}

void infoEntry(QByteArray& out, const char* name, const QString& value) {
  if (value.isEmpty()) return;
  out += "{\\";
  out += name;
  out += ' ';
  AppendRtfText(out, value);
  out += '}';
}

void timeEntry(QByteArray& out, const char* name, const QDateTime& time) {
  if (!time.isValid()) return;
  const QDate date = time.date();
  const QTime clock = time.time();
  out += "{\\";
  out += name;
  out += "\\yr" + QByteArray::number(date.year()) + "\\mo" + QByteArray::number(date.month()) +
         "\\dy" + QByteArray::number(date.day()) + "\\hr" + QByteArray::number(clock.hour()) +
         "\\min" + QByteArray::number(clock.minute()) + '}';
}

constexpr char kBreakParagraph[] = "\\pard\\plain\\fs2\\sl-15\\slmult0\\par\n";

}  // namespace

void TRtfWriter::Open(const QString& fileName, const TgtDocumentInfo& info) {
  output_.Open(fileName);
  info_ = info;
  if (info_.Title.isEmpty()) info_.Title = QFileInfo(fileName).completeBaseName();
  tables_ = std::make_unique<TRtfTables>(fonts_);
  afterTable_ = false;
  pageNumberSlots_.clear();
  headingPages_.clear();
  contentsWritten_ = false;
  page_.reset();
  header_.reset();
  footer_.reset();
}

void TRtfWriter::WritePage(const TPageModel& page) {
  if (!page_) page_ = page.Page;
  if (!header_) header_ = page.Header;
  if (!footer_) footer_ = page.Footer;
  QByteArray rtf;
  TRtfBlockWriter writer(*tables_);
  bool afterTable = afterTable_;
  // Contents entries' entrySlots on this page: (entry, offset in rtf).
  std::vector<std::pair<int, qsizetype>> entrySlots;
  auto finishPage = [&] {
    if (page.EndsWithPageBreak) {
      // Word processors take a page break only inside a paragraph, not
      // straight after a table row.
      if (afterTable) rtf += "\\pard\\plain\\par\n";
      rtf += "\\page\n";
      afterTable = false;
    }
    const qint64 at = output_.BodyEnd();
    output_.AppendBody(rtf);
    afterTable_ = afterTable;
    for (const auto& [entry, offset] : entrySlots) {
      if (pageNumberSlots_.size() <= static_cast<std::size_t>(entry))
        pageNumberSlots_.resize(entry + 1, -1);
      pageNumberSlots_[entry] = at + offset;
    }
  };
  for (const TBlock& block : page.Blocks) {
    const qsizetype complete = rtf.size();
    try {
      if (const auto* paragraph = std::get_if<TParagraphBlock>(&block)) {
        if (paragraph->Continued) continue;
        const TParagraphText& text = *paragraph->Text;
        if (page.EndsWithPageBreak && &block == &page.Blocks.back() && text.IsEmpty()) {
          // An empty paragraph that only carries the page break below the
          // rows of a full page: as a line of text it may not fit there in
          // the word processor, which then breaks the page before it and
          // once more for the break. One pixel high, it always fits.
          rtf += kBreakParagraph;
          afterTable = false;
        } else if (text.ContentsEntry >= 0) {
          entrySlots.emplace_back(
              text.ContentsEntry,
              AppendContentsEntry(rtf, *paragraph, *tables_, page.Page.TextArea().Width()));
          contentsWritten_ = true;
        } else if (text.OutlineLevel >= 0 && contentsWritten_) {
          // A heading after the contents: the next entry leads to it.
          writer.Paragraph(
              rtf, text, TParagraphText::ContentsBookmark(static_cast<int>(headingPages_.size())));
          headingPages_.push_back(page.Number);
        } else {
          writer.Paragraph(rtf, text);
        }
        afterTable = false;
      } else if (const auto* table = std::get_if<TTableBlock>(&block)) {
        writer.Table(rtf, *table);
        afterTable = true;
      } else if (const auto* picture = std::get_if<TPictureBlock>(&block)) {
        writer.Picture(rtf, *picture);
        afterTable = false;
      }
    } catch (...) {
      // A block that cannot be written (a picture file that cannot be read)
      // is left out; what the page had before it is kept.
      rtf.truncate(complete);
      std::erase_if(entrySlots, [complete](const auto& slot) { return slot.second >= complete; });
      finishPage();
      throw;
    }
  }
  finishPage();
}

QByteArray TRtfWriter::band(const char* destination, const TBand* band) {
  QByteArray out = "{\\";
  out += destination;
  out += '\n';
  TRtfBlockWriter writer(*tables_);
  if (band != nullptr)
    for (const TParagraphBlock& paragraph : band->Paragraphs)
      writer.Paragraph(out, *paragraph.Text);
  out += "}\n";
  return out;
}

QByteArray TRtfWriter::prolog() {
  // The bands go first: writing them may add fonts and colours to the tables.
  const QByteArray header = band("header", header_.get());
  const QByteArray footer = band("footer", footer_.get());
  const TgtPageSettings g = page_.value_or(TgtPageSettings{});
  const double headerHeight = g.HeaderBand().Height();
  const double footerHeight = g.FooterBand().Height();
  const bool landscape = g.Orientation() == TgtOrientation::Landscape;

  QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
  out += tables_->FontTable() + '\n';
  out += tables_->ColorTable() + '\n';
  if (const QByteArray styles = tables_->StyleSheet(); !styles.isEmpty()) out += styles + '\n';
  if (!info_.Creator.isEmpty()) {
    out += "{\\*\\generator ";
    AppendRtfText(out, QString(info_.Creator).remove(u';'));
    out += ";}\n";
  }
  out += "{\\info";
  infoEntry(out, "title", info_.Title);
  infoEntry(out, "subject", info_.Subject);
  infoEntry(out, "author", info_.Author);
  timeEntry(out, "creatim", info_.Created);
  out += "}\n";
  out += "\\paperw" + number(g.Width()) + "\\paperh" + number(g.Height()) + "\\margl" +
         number(g.LeftMargin()) + "\\margr" + number(g.RightMargin()) + "\\margt" +
         number(g.TopMargin() + headerHeight) + "\\margb" + number(g.BottomMargin() + footerHeight);
  if (landscape) out += "\\landscape";
  out += "\n\\sectd";
  if (landscape) out += "\\lndscpsxn";
  out += "\\pgwsxn" + number(g.Width()) + "\\pghsxn" + number(g.Height()) + "\\marglsxn" +
         number(g.LeftMargin()) + "\\margrsxn" + number(g.RightMargin()) + "\\margtsxn" +
         number(g.TopMargin() + headerHeight) + "\\margbsxn" +
         number(g.BottomMargin() + footerHeight) + "\\headery" + number(g.TopMargin()) +
         "\\footery" + number(g.BottomMargin()) + '\n';
  out += header + footer;
  return out;
}

void TRtfWriter::Close(const QString& fileName) {
  // The contents entries get the pages their headings came on. An entry
  // whose heading never came (a report cut short) stays without one.
  for (std::size_t i = 0; i < pageNumberSlots_.size() && i < headingPages_.size(); ++i)
    if (pageNumberSlots_[i] >= 0)
      output_.Patch(pageNumberSlots_[i], QByteArray::number(headingPages_[i]));
  output_.Close(prolog(), fileName);
}

void TRtfWriter::Discard() noexcept {
  output_.Discard();
}

}  // namespace docengine
