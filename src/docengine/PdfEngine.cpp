#include "docengine/PdfEngine.h"

#include <cairo-pdf.h>

#include "docengine/DocumentError.h"
#include "docengine/pdf/PdfWriter.h"

TgtPDFEngine::TgtPDFEngine() {
  auto writer = std::make_unique<docengine::TPdfWriter>(Shaper(), Fonts());
  writer_ = writer.get();
  SetWriter(std::move(writer));
  CutCellsToPage();
}

TgtPDFEngine::~TgtPDFEngine() = default;

int TgtPDFEngine::AddOutlineEntry(const QString& title, int parent, int page, double x, double y) {
  if (!DocumentStarted() || !writer_->Output().IsOpen())
    throw EDocumentEngineError(QStringLiteral("The document has not been started."));
  return writer_->Output().AddOutline(parent < 0 ? CAIRO_PDF_OUTLINE_ROOT : parent, title,
                                      std::max(page, 1), x, y);
}
