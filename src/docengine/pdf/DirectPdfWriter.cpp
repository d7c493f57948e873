/*
 * Writes a PDF file directly: WritePage paints a page into a display list and submits it to the
 * pipeline, whose callback render turns it into operators, a dictionary and a compression job. A
 * rendered page waits in pending_ until the next one has been rendered, so its stream compresses
 * meanwhile. Fonts, forms, outline and page tree follow in Close, once the pipeline has drained.
 * The sets, the file and the page lists are shared with render, so the pipeline has to be stopped
 * or drained before other methods clear or finish them.
 */
#include "docengine/pdf/DirectPdfWriter.h"

#include <QDateTime>
#include <QFileInfo>

#include "docengine/DocumentTime.h"
#include "docengine/pdf/PdfPagePainter.h"
#include "docengine/pdf/PdfSyntax.h"

namespace docengine {

TDirectPdfWriter::TDirectPdfWriter(TTextShaper& shaper, const TFontRegistry& fonts)
    : shaper_(shaper),
      fonts_(fonts),
      pipeline_([this](const TDisplayList& page) { render(page); }) {}

TDirectPdfWriter::~TDirectPdfWriter() {
  // render uses the other members, so it must have ended before they are destroyed.
  pipeline_.Stop();
}

void TDirectPdfWriter::Open(const QString& fileName, const TgtDocumentInfo& info) {
  pipeline_.Stop();
  fontSet_.Clear();
  imageSet_.Clear();
  formSet_.Clear();
  drawings_.Open(QFileInfo(fileName).absolutePath());
  outline_.Clear();
  pageObjects_.clear();
  pageHeights_.clear();
  pending_.reset();
  info_ = info;
  fileName_ = fileName;
  file_.Open(fileName);
  // Reserved now because each page names the tree as its parent, while the tree's list of pages is
  // complete only in Close.
  catalog_ = file_.Reserve();
  pageTree_ = file_.Reserve();
}

void TDirectPdfWriter::WritePage(const TPageModel& page) {
  TPdfPagePainter painter(shaper_, fonts_, batch_);
  painter.SetOperationsOnly(drawings_);
  TDisplayList list = painter.Paint(page);
  for (const TDisplayOp& op : list.Ops)
    if (const auto* glyphs = std::get_if<TGlyphOp>(&op)) fontSet_.Prepare(glyphs->Font.get());
  pipeline_.Submit(std::move(list));
}

// The page's operators are written here; its stream is compressed on the
// worker while this thread writes the next page's operators, and written
// out after them. Every write to the file happens on this thread, page by
// page, so the bytes do not depend on which thread finished first.
void TDirectPdfWriter::render(const TDisplayList& page) {
  TPdfPageContent content = WritePageContent(page, fontSet_, imageSet_, formSet_);
  const int contents = file_.Reserve();
  const int object = file_.Reserve();
  // Braces evaluate from left to right, so the dictionary is built before the stream is moved out.
  // The job is queued before writePending waits for the previous page's.
  TPendingPage next{contents, object, pageDictionary(page, content, contents),
                    deflate_.Compress(std::move(content.Stream))};
  pageObjects_.push_back(object);
  pageHeights_.push_back(page.Height);
  // Rendering page 2 writes page 1, and so on; the last page is left for Close.
  writePending();
  pending_ = std::move(next);
}

void TDirectPdfWriter::writePending() {
  if (!pending_) return;
  // Taken out first, so that nothing stays pending if get rethrows a compression error.
  TPendingPage page = std::move(*pending_);
  pending_.reset();
  file_.WriteStream(page.Contents, {}, page.Stream.get(), true);
  file_.WriteObject(page.Object, page.Dictionary);
}

std::string TDirectPdfWriter::pageDictionary(const TDisplayList& page,
                                             const TPdfPageContent& content, int contents) const {
  std::string body = "<</Type/Page/Parent ";
  AppendReference(body, pageTree_);
  // The paper exactly: a viewer names standard sizes by them.
  body += "/MediaBox[0 0 ";
  AppendNumber(body, page.Width * kPointsPerPixel, kPageSizeDecimals);
  body += ' ';
  AppendNumber(body, page.Height * kPointsPerPixel, kPageSizeDecimals);
  body += "]/Resources<<";
  if (!content.Fonts.empty()) {
    body += "/Font<<";
    // The names have to match those in the page's operators: font 3 is /F3.
    for (int font : content.Fonts) {
      body += "/F";
      AppendInteger(body, font);
      body += ' ';
      AppendReference(body, fontSet_.Object(font));
    }
    body += ">>";
  }
  // Images and forms share one dictionary, so the prefixes keep image 2 (/Im2) and form 2 (/Fm2)
  // apart.
  if (!content.Images.empty() || !content.Forms.empty()) {
    body += "/XObject<<";
    for (int image : content.Images) {
      body += "/Im";
      AppendInteger(body, image);
      body += ' ';
      AppendReference(body, imageSet_.Object(image));
    }
    for (int form : content.Forms) {
      body += "/Fm";
      AppendInteger(body, form);
      body += ' ';
      AppendReference(body, formSet_.Object(form));
    }
    body += ">>";
  }
  body += ">>/Contents ";
  AppendReference(body, contents);
  body += ">>";
  return body;
}

int TDirectPdfWriter::AddOutline(int parent, const QString& title, int page, double x, double y) {
  // Only recorded here; page objects and heights are handed over in Close, when all are known.
  return outline_.Add(parent, title, page, x, y);
}

int TDirectPdfWriter::writeInfo() {
  const QString title =
      info_.Title.isEmpty() ? QFileInfo(fileName_).completeBaseName() : info_.Title;
  std::string body = "<<";
  auto entry = [&body](const char* key, const QString& value) {
    if (value.isEmpty()) return;
    body += key;
    AppendTextString(body, value);
  };
  entry("/Title", title);
  entry("/Author", info_.Author);
  entry("/Subject", info_.Subject);
  entry("/Creator", info_.Creator);
  body += "/CreationDate(D:";
  // Converted to UTC to agree with the Z: 13:30 in a zone two hours ahead becomes 113000Z.
  const QDateTime created = (info_.Created.isValid() ? info_.Created : DocumentTime()).toUTC();
  body += created.toString(QStringLiteral("yyyyMMddHHmmss")).toStdString();
  body += "Z)>>";
  const int object = file_.Reserve();
  file_.WriteObject(object, body);
  return object;
}

void TDirectPdfWriter::Close(const QString& fileName) {
  pipeline_.Drain();
  // The pipeline is idle: its last page is this thread's to write.
  writePending();
  fontSet_.WriteAll();
  formSet_.WriteAll(drawings_.Finish());
  std::string catalog = "<</Type/Catalog/Pages ";
  AppendReference(catalog, pageTree_);
  if (!outline_.IsEmpty()) {
    catalog += "/Outlines ";
    AppendReference(catalog, outline_.Write(file_, pageObjects_, pageHeights_));
  }
  catalog += ">>";
  std::string tree = "<</Type/Pages/Kids[";
  for (std::size_t i = 0; i < pageObjects_.size(); ++i) {
    // Breaks the line before entries 10, 20 and so on, counted from 0.
    if (i > 0) tree += (i % 10 == 0) ? '\n' : ' ';
    AppendReference(tree, pageObjects_[i]);
  }
  tree += "]/Count ";
  AppendInteger(tree, static_cast<long long>(pageObjects_.size()));
  tree += ">>";
  file_.WriteObject(pageTree_, tree);
  file_.WriteObject(catalog_, catalog);
  // writeInfo runs as an argument, so its object is written before the file is closed.
  file_.Close(catalog_, writeInfo(), fileName);
  drawings_.Clear();
}

void TDirectPdfWriter::Discard() noexcept {
  // Stopped first, since render may still be writing to the file.
  pipeline_.Stop();
  pending_.reset();
  file_.Discard();
  drawings_.Clear();
}

}  // namespace docengine
