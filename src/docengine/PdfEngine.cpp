#include "docengine/PdfEngine.h"

#include "docengine/DocumentError.h"
#include "docengine/pdf/DirectPdfWriter.h"
#include "docengine/pdf/PdfWriter.h"

namespace {

// The engine writes PDF operators itself; REPORTGEN_PDF_WRITER=cairo picks
// cairo's PDF surface instead (several times slower on large tables), to
// compare the two or to step around a fault of either.
bool directWriterChosen() {
  return qEnvironmentVariable("REPORTGEN_PDF_WRITER") != QLatin1String("cairo");
}

}  // namespace

TgtPDFEngine::TgtPDFEngine() {
  std::unique_ptr<docengine::TPdfDocumentWriter> writer;
  if (directWriterChosen())
    writer = std::make_unique<docengine::TDirectPdfWriter>(Shaper(), Fonts());
  else
    writer = std::make_unique<docengine::TPdfWriter>(Shaper(), Fonts());
  writer_ = writer.get();
  SetWriter(std::move(writer));
  CutCellsToPage();
}

TgtPDFEngine::~TgtPDFEngine() = default;

int TgtPDFEngine::AddOutlineEntry(const QString& title, int parent, int page, double x, double y) {
  if (!DocumentStarted() || !writer_->IsOpen())
    throw EDocumentEngineError(QStringLiteral("The document has not been started."));
  return writer_->AddOutline(parent < 0 ? docengine::TPdfDocumentWriter::kOutlineRoot : parent,
                             title, std::max(page, 1), x, y);
}
