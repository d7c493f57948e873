/*
 * Lets cairo draw one picture into a PDF that grows in a string: cairo passes its output to append
 * in pieces, and the string is complete only once the surface is finished. An error recorded on
 * the surface becomes an EDocumentEngineError, while an exception from Draw passes on after the
 * cairo objects are released.
 */
#include "docengine/pdf/PictureAsPdf.h"

#include <cairo-pdf.h>

#include "docengine/DocumentError.h"
#include "docengine/pdf/PdfSyntax.h"

namespace docengine {

namespace {

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string PictureAsPdf(const IgtPicture& picture, double width, double height) {
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      append, &pdf, width * kPointsPerPixel, height * kPointsPerPixel);
  cairo_pdf_surface_restrict_to_version(surface, CAIRO_PDF_VERSION_1_4);
  cairo_t* cr = cairo_create(surface);
  // The page is sized in points; the scale lets Draw work in pixels.
  cairo_scale(cr, kPointsPerPixel, kPointsPerPixel);
  try {
    picture.Draw(cr, {0, 0, width, height});
  } catch (...) {
    cairo_destroy(cr);
    // Destroying the surface finishes it and may still call append, so pdf has to outlive it.
    cairo_surface_destroy(surface);
    throw;
  }
  cairo_destroy(cr);
  // Finishing writes out the rest of the document, so the status is read after it and before the
  // surface goes.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw EDocumentEngineError(QStringLiteral("A picture cannot be drawn: %1")
                                   .arg(QString::fromUtf8(cairo_status_to_string(status))));
  return pdf;
}

}  // namespace docengine
