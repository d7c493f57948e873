#include "docengine/pdf/PdfWriter.h"

#include "docengine/pdf/PdfPagePainter.h"

namespace docengine {

void TPdfWriter::Open(const QString& fileName, const TgtDocumentInfo& info) {
  output_.Open(fileName, info);
}

void TPdfWriter::WritePage(const TPageModel& page) {
  cairo_t* cr = output_.BeginPage(page.Geometry.Width, page.Geometry.Height);
  try {
    TPdfPagePainter(cr, shaper_, fonts_, batch_).Paint(page);
  } catch (...) {
    // The page keeps what was drawn before the failure.
    batch_.Flush(cr);
    output_.EndPage();
    throw;
  }
  output_.EndPage();
}

void TPdfWriter::Close() {
  output_.Close();
}

void TPdfWriter::Discard() noexcept {
  output_.Discard();
}

}  // namespace docengine
