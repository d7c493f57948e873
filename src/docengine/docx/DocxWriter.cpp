#include "docengine/docx/DocxWriter.h"

#include <QBuffer>
#include <QFileInfo>

#include "docengine/DocumentError.h"
#include "docengine/docx/DocxBlockWriter.h"
#include "docengine/docx/DocxMedia.h"
#include "docengine/docx/DocxPackageParts.h"
#include "docengine/docx/DocxStyles.h"
#include "docengine/docx/XmlWriter.h"
#include "docengine/output/WriteFailure.h"
#include "docengine/output/ZipArchive.h"

namespace docengine {

TDocxWriter::TDocxWriter(const TFontRegistry& fonts) : fonts_(fonts) {}

TDocxWriter::~TDocxWriter() {
  Discard();
}

void TDocxWriter::fail(const QString& reason) {
  Discard();
  throw EDocumentFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName_, reason));
}

void TDocxWriter::requireOpen() {
  if (!zip_) fail(QStringLiteral("The document was abandoned after an error."));
}

void TDocxWriter::Open(const QString& fileName, const TgtDocumentInfo& info) {
  Discard();
  fileName_ = fileName;
  info_ = info;
  if (info_.Title.isEmpty()) info_.Title = QFileInfo(fileName).completeBaseName();
  const QString folder = QFileInfo(fileName).absolutePath();
  if (!package_.Open(folder))
    throw EDocumentFileError(
        QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, package_.ErrorString()));
  try {
    body_.Open(folder, fileName);
    zip_ = std::make_unique<TZipArchive>(package_.Device(), fileName, info_.Created);
    // The content types first: tools that tell a package by its first entry
    // know it as a document.
    zip_->BeginEntry(QStringLiteral("[Content_Types].xml"));
    zip_->Write(ContentTypesPart());
    zip_->BeginEntry(QStringLiteral("_rels/.rels"));
    zip_->Write(PackageRelationshipsPart());
  } catch (...) {
    Discard();
    throw;
  }
  out_ = std::make_unique<TXmlWriter>(body_.Raw());
  *out_ << DocumentStart();
  styles_ = std::make_unique<TDocxStyles>(fonts_);
  media_ = std::make_unique<TDocxMedia>(*zip_, kFirstMediaRelationship);
  blocks_ = std::make_unique<TDocxBlockWriter>(*styles_, media_.get(), *out_);
  pageNumberSlots_.clear();
  headings_ = 0;
  pageNumbers_.clear();
  contentsWritten_ = false;
  breakPending_ = false;
  afterTable_ = false;
  page_.reset();
  header_.reset();
  footer_.reset();
}

void TDocxWriter::WritePage(const TPageModel& page) {
  requireOpen();
  if (!page_) page_ = page.Page;
  if (!header_) header_ = page.Header;
  if (!footer_) footer_ = page.Footer;
  try {
    writeBlocks(page);
  } catch (const EDocumentFileError&) {
    // The package or the body could not be written: the document is lost.
    Discard();
    throw;
  }
  if (!out_->Flush()) fail(WriteFailure(body_.Raw()));
  // The contents' page numbers whose headings came: their slots are in the
  // file now.
  for (const auto& [slot, number] : pageNumbers_)
    body_.Fill(slot, TDocxBlockWriter::PageNumberRun(number));
  pageNumbers_.clear();
  body_.Advance();
}

void TDocxWriter::writeBlocks(const TPageModel& page) {
  const double width = page.Page.TextArea().Width();
  for (const TBlock& block : page.Blocks) {
    const bool last = &block == &page.Blocks.back();
    if (const auto* paragraph = std::get_if<TParagraphBlock>(&block)) {
      if (paragraph->Continued) continue;
      const TParagraphText& text = *paragraph->Text;
      if (page.EndsWithPageBreak && last && text.IsEmpty() && !breakPending_) {
        // An empty paragraph that only carries the page break below the
        // rows of a full page: one pixel high, it fits there in any reader.
        blocks_->PageBreak();
        afterTable_ = false;
        return;
      }
      if (text.ContentsEntry >= 0) {
        const auto entry = static_cast<std::size_t>(text.ContentsEntry);
        if (pageNumberSlots_.size() <= entry) pageNumberSlots_.resize(entry + 1, -1);
        pageNumberSlots_[entry] = blocks_->ContentsEntry(*paragraph, width, breakPending_);
        body_.Reserve(pageNumberSlots_[entry]);
        contentsWritten_ = true;
      } else if (text.OutlineLevel >= 0 && contentsWritten_) {
        // A heading after the contents: the next entry leads to it.
        const int heading = headings_++;
        blocks_->Paragraph(text, breakPending_, heading);
        if (static_cast<std::size_t>(heading) < pageNumberSlots_.size() &&
            pageNumberSlots_[heading] >= 0)
          pageNumbers_.emplace_back(pageNumberSlots_[heading], page.Number);
      } else {
        blocks_->Paragraph(text, breakPending_);
      }
    } else if (const auto* table = std::get_if<TTableBlock>(&block)) {
      // A table cannot begin a page by itself: a paragraph one pixel high
      // before it holds the break.
      if (breakPending_) blocks_->PageBreak();
      blocks_->Table(*table);
    } else if (const auto* picture = std::get_if<TPictureBlock>(&block)) {
      blocks_->Picture(*picture, breakPending_);
    }
    breakPending_ = false;
    afterTable_ = std::holds_alternative<TTableBlock>(block);
  }
  // The next page's first paragraph begins it: a break of its own after the
  // last block could fall onto a page of its own.
  if (page.EndsWithPageBreak) breakPending_ = true;
}

QByteArray TDocxWriter::band(const char* element, const TBand* band) {
  QByteArray xml;
  QBuffer buffer(&xml);
  buffer.open(QIODevice::WriteOnly);
  {
    TXmlWriter out(buffer);
    out << BandStart(element);
    TDocxBlockWriter writer(*styles_, nullptr, out);
    bool any = false;
    if (band != nullptr)
      for (const TParagraphBlock& paragraph : band->Paragraphs) {
        writer.Paragraph(*paragraph.Text);
        any = true;
      }
    if (!any) out << "<w:p/>";  // a band holds at least a paragraph
    out << "</w:" << element << ">";
    out.Flush();
  }
  return xml;
}

void TDocxWriter::Close(const QString& fileName) {
  requireOpen();
  fileName_ = fileName;
  try {
    // An entry whose heading never came (a report cut short) stays without
    // its page number.
    if (afterTable_) blocks_->TinyParagraph();
    *out_ << DocumentEnd(page_.value_or(TgtPageSettings{}));
    if (!out_->Flush()) fail(WriteFailure(body_.Raw()));
    body_.StoreIn(*zip_, QStringLiteral("word/document.xml"));
    // The bands and styles last: the body and the bands name their fonts.
    const QByteArray header = band("hdr", header_.get());
    const QByteArray footer = band("ftr", footer_.get());
    styles_->SetNormalFont(normalFont_);
    const std::pair<const char*, QByteArray> parts[] = {
        {"word/header1.xml", header},
        {"word/footer1.xml", footer},
        {"word/styles.xml", styles_->Part()},
        {"word/settings.xml", SettingsPart()},
        {"word/_rels/document.xml.rels", DocumentRelationshipsPart(media_->Relationships())},
        {"docProps/core.xml", CorePropertiesPart(info_)},
        {"docProps/app.xml", AppPropertiesPart(info_)},
    };
    for (const auto& [name, xml] : parts) {
      zip_->BeginEntry(QString::fromLatin1(name));
      zip_->Write(xml);
    }
    zip_->Close();
  } catch (...) {
    Discard();
    throw;
  }
  if (!package_.Commit(fileName)) fail(package_.ErrorString());
  blocks_.reset();
  media_.reset();
  zip_.reset();
}

void TDocxWriter::Discard() noexcept {
  blocks_.reset();
  media_.reset();
  out_.reset();
  zip_.reset();
  body_.Discard();
  package_.Discard();
}

}  // namespace docengine
