/*
 * Draws a document page by page on a cairo PDF surface whose bytes go through the sink into an
 * uncommitted report file. The calls run Open, then BeginPage and EndPage for each page with
 * AddOutline as needed, then Close, which finishes the surface before the file gets its name. An
 * error discards surface and file together, so the null surface makes a later BeginPage,
 * AddOutline or Close throw.
 */
#include "docengine/output/PdfOutput.h"

#include <cairo-pdf.h>
#include <QFileInfo>

#include "docengine/DocumentError.h"

namespace docengine {

namespace {

// A pixel is 1/96 inch and a PDF point 1/72, so 72 / 96 = 0.75: a page 800 pixels wide is 600
// points.
constexpr double kPointsPerPixel = 0.75;

}  // namespace

TPdfOutput::~TPdfOutput() {
  Discard();
}

void TPdfOutput::Open(const QString& fileName, const TgtDocumentInfo& info) {
  // Destroys any earlier surface while the sink drops bytes; only then may Reset let writes
  // through again.
  Discard();
  fileName_ = fileName;
  sink_.Reset();
  if (!file_.Open(QFileInfo(fileName).absolutePath()))
    throw EDocumentFileError(
        QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file_.ErrorString()));
  // The size only fills the parameter, since BeginPage sets each page's own.
  surface_.reset(cairo_pdf_surface_create_for_stream(&TCairoFileSink::Write, &sink_, 595, 842));
  if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
    fail(QString::fromUtf8(cairo_status_to_string(cairo_surface_status(surface_.get()))));
  const QString title = info.Title.isEmpty() ? QFileInfo(fileName).completeBaseName() : info.Title;
  auto set = [this](cairo_pdf_metadata_t key, const QString& value) {
    if (!value.isEmpty())
      cairo_pdf_surface_set_metadata(surface_.get(), key, value.toUtf8().constData());
  };
  set(CAIRO_PDF_METADATA_TITLE, title);
  set(CAIRO_PDF_METADATA_AUTHOR, info.Author);
  set(CAIRO_PDF_METADATA_SUBJECT, info.Subject);
  set(CAIRO_PDF_METADATA_CREATOR, info.Creator);
  if (info.Created.isValid()) {
    // Without it the graphics library takes the time of writing.
    set(CAIRO_PDF_METADATA_CREATE_DATE, info.Created.toString(Qt::ISODate));
  }
}

void TPdfOutput::fail(const QString& reason) {
  // cairo's status is general, so the sink's recorded reason wins when there is one.
  const QString detail = sink_.Error().isEmpty() ? reason : sink_.Error();
  Discard();
  throw EDocumentFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName_, detail));
}

cairo_t* TPdfOutput::BeginPage(double width, double height) {
  if (!surface_) fail(QStringLiteral("The document was abandoned after an error."));
  cairo_pdf_surface_set_size(surface_.get(), width * kPointsPerPixel, height * kPointsPerPixel);
  page_.reset(cairo_create(surface_.get()));
  cairo_scale(page_.get(), kPointsPerPixel, kPointsPerPixel);
  return page_.get();
}

void TPdfOutput::EndPage() {
  page_.reset();
  cairo_surface_show_page(surface_.get());
  if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
    fail(QString::fromUtf8(cairo_status_to_string(cairo_surface_status(surface_.get()))));
}

int TPdfOutput::AddOutline(int parent, const QString& title, int page, double x, double y) {
  if (!surface_) fail(QStringLiteral("The document was abandoned after an error."));
  const QByteArray link = QStringLiteral("page=%1 pos=[%2 %3]")
                              .arg(page)
                              .arg(x * kPointsPerPixel)
                              .arg(y * kPointsPerPixel)
                              .toUtf8();
  return cairo_pdf_surface_add_outline(surface_.get(), parent, title.toUtf8().constData(),
                                       link.constData(), static_cast<cairo_pdf_outline_flags_t>(0));
}

void TPdfOutput::Close(const QString& fileName) {
  if (!surface_) fail(QStringLiteral("The document was abandoned after an error."));
  page_.reset();
  cairo_surface_finish(surface_.get());
  // Finishing writes what cairo held back, such as fonts, so a full disk may show only now, before
  // Commit.
  const cairo_status_t status = cairo_surface_status(surface_.get());
  if (status != CAIRO_STATUS_SUCCESS) fail(QString::fromUtf8(cairo_status_to_string(status)));
  surface_.reset();
  fileName_ = fileName;
  if (!file_.Commit(fileName)) fail(file_.ErrorString());
}

void TPdfOutput::Discard() noexcept {
  // The sink goes first, because destroying the surface can still call Write.
  sink_.Discard();
  page_.reset();
  surface_.reset();
  file_.Discard();
}

}  // namespace docengine
