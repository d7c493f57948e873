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

namespace {

bool isEmpty(const TParagraphText& text) {
  return !text.Picture && !text.ContentsCaption && text.ContentsEntry < 0 &&
         !text.PageNumberField && text.PlainText().isEmpty();
}

}  // namespace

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
  if (!package_.Open(folder) || !body_.Open(folder)) {
    const QString reason = package_.IsOpen() ? body_.ErrorString() : package_.ErrorString();
    Discard();
    throw EDocumentFileError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason));
  }
  try {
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
  out_ = std::make_unique<TXmlWriter>(body_.Device());
  styles_ = std::make_unique<TDocxStyles>(fonts_);
  media_ = std::make_unique<TDocxMedia>(*zip_, kFirstMediaRelationship);
  blocks_ = std::make_unique<TDocxBlockWriter>(*styles_, media_.get(), *out_);
  pageNumberSlots_.clear();
  headingPages_.clear();
  contentsWritten_ = false;
  breakPending_ = false;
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
  if (!out_->Flush()) fail(WriteFailure(body_.Device()));
}

void TDocxWriter::writeBlocks(const TPageModel& page) {
  const double width = page.Page.TextArea().Width();
  for (const TBlock& block : page.Blocks) {
    const bool last = &block == &page.Blocks.back();
    if (const auto* paragraph = std::get_if<TParagraphBlock>(&block)) {
      if (paragraph->Continued) continue;
      const TParagraphText& text = *paragraph->Text;
      if (page.EndsWithPageBreak && last && isEmpty(text) && !breakPending_) {
        // An empty paragraph that only carries the page break below the
        // rows of a full page: one pixel high, it fits there in any reader.
        blocks_->PageBreak();
        return;
      }
      if (text.ContentsEntry >= 0) {
        const auto entry = static_cast<std::size_t>(text.ContentsEntry);
        if (pageNumberSlots_.size() <= entry) pageNumberSlots_.resize(entry + 1, -1);
        pageNumberSlots_[entry] = blocks_->ContentsEntry(*paragraph, width, breakPending_);
        contentsWritten_ = true;
      } else if (text.OutlineLevel >= 0 && contentsWritten_) {
        // A heading after the contents: the next entry leads to it.
        blocks_->Paragraph(text, breakPending_, static_cast<int>(headingPages_.size()));
        headingPages_.push_back(page.Number);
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

void TDocxWriter::writeBody() {
  QFile& body = body_.Device();
  // The contents entries get the pages their headings came on. An entry
  // whose heading never came (a report cut short) stays without one.
  const qint64 end = body.pos();
  for (std::size_t i = 0; i < pageNumberSlots_.size() && i < headingPages_.size(); ++i) {
    if (pageNumberSlots_[i] < 0) continue;
    const QByteArray run = TDocxBlockWriter::PageNumberRun(headingPages_[i]);
    if (!body.seek(pageNumberSlots_[i]) || body.write(run) != run.size())
      fail(WriteFailure(body));
  }
  if (!body.flush() || !body.seek(0)) fail(WriteFailure(body));
  zip_->BeginEntry(QStringLiteral("word/document.xml"), true);
  zip_->Write(DocumentStart());
  constexpr qint64 kChunk = 1 << 20;
  QByteArray chunk(kChunk, Qt::Uninitialized);
  for (qint64 at = 0; at < end;) {
    const qint64 got = body.read(chunk.data(), std::min(kChunk, end - at));
    if (got <= 0) fail(body.errorString());
    zip_->Write(chunk.constData(), got);
    at += got;
  }
  zip_->Write(DocumentEnd(page_.value_or(TgtPageSettings{})));
}

void TDocxWriter::Close(const QString& fileName) {
  requireOpen();
  fileName_ = fileName;
  try {
    if (!out_->Flush()) fail(WriteFailure(body_.Device()));
    writeBody();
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
  body_.Discard();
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
