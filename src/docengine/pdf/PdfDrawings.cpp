/*
 * Draws pictures as successive pages of one cairo PDF document that streams into a scratch file,
 * then maps the file so that its bytes can be read in place. The first Add opens the file and the
 * surface, and Finish ends the document. After that the set takes new pictures only once Clear or
 * Open has reset it.
 */
#include "docengine/pdf/PdfDrawings.h"

#include <cairo-pdf.h>

#include "docengine/DocumentError.h"
#include "docengine/output/WriteFailure.h"
#include "docengine/pdf/PdfSyntax.h"

namespace docengine {

TPdfDrawings::~TPdfDrawings() {
  Clear();
}

void TPdfDrawings::Open(const QString& folder) {
  Clear();
  folder_ = folder;
}

void TPdfDrawings::check() {
  const cairo_status_t status = cairo_surface_status(surface_);
  if (status == CAIRO_STATUS_SUCCESS) return;
  // The sink's own message comes first, as cairo's status says only that a write failed.
  fail(sink_.Error().isEmpty() ? QString::fromUtf8(cairo_status_to_string(status)) : sink_.Error());
}

void TPdfDrawings::fail(const QString& reason) {
  throw EDocumentFileError(
      QStringLiteral("The pictures of the document cannot be written in %1: %2")
          .arg(folder_, reason));
}

int TPdfDrawings::Add(const IgtPicture& picture, double width, double height) {
  const double pointsWide = width * kPointsPerPixel;
  const double pointsHigh = height * kPointsPerPixel;
  if (surface_ == nullptr) {
    if (!scratch_.IsOpen() && !scratch_.Open(folder_)) fail(scratch_.ErrorString());
    sink_.Reset();
    surface_ =
        cairo_pdf_surface_create_for_stream(&TCairoFileSink::Write, &sink_, pointsWide, pointsHigh);
    cairo_pdf_surface_restrict_to_version(surface_, CAIRO_PDF_VERSION_1_4);
  } else {
    // The size holds for the page about to be drawn, so it must be set before any drawing on it.
    cairo_pdf_surface_set_size(surface_, pointsWide, pointsHigh);
  }
  cairo_t* cr = cairo_create(surface_);
  // Pictures draw in pixels while the surface counts points: 100 pixels become 75 points.
  cairo_scale(cr, kPointsPerPixel, kPointsPerPixel);
  try {
    picture.Draw(cr, {0, 0, width, height});
  } catch (...) {
    // The page keeps what was drawn, so that the pages stay counted.
    cairo_destroy(cr);
    cairo_surface_show_page(surface_);
    ++count_;
    throw;
  }
  cairo_destroy(cr);
  cairo_surface_show_page(surface_);
  check();
  return count_++;
}

std::string_view TPdfDrawings::Finish() {
  if (surface_ == nullptr) return {};
  // A repeated call returns the existing mapping.
  if (mapped_ == nullptr) {
    cairo_surface_finish(surface_);
    check();
    QFile& file = scratch_.Device();
    // Finishing the surface writes the end of the document, and the flush brings buffered bytes
    // into the file; both must precede taking its size and mapping it.
    if (!file.flush()) fail(WriteFailure(file));
    size_ = file.size();
    mapped_ = size_ > 0 ? file.map(0, size_) : nullptr;
    if (mapped_ == nullptr) fail(file.errorString());
  }
  return {reinterpret_cast<const char*>(mapped_), static_cast<std::size_t>(size_)};
}

void TPdfDrawings::Clear() noexcept {
  if (surface_ != nullptr) {
    sink_.Discard();  // an unfinished document is not worth finishing
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
  }
  // This ends the view that Finish returned, and comes before the scratch file is discarded.
  if (mapped_ != nullptr) scratch_.Device().unmap(mapped_);
  mapped_ = nullptr;
  size_ = 0;
  count_ = 0;
  scratch_.Discard();
}

}  // namespace docengine
