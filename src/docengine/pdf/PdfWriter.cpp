/*
 * Paints each page into a display list on the calling thread, then has it rendered by the pipeline
 * or, if the list needs the calling thread, right here. Both ways end in render() and share
 * output_, so the methods that use it from the calling side first call Drain() or Stop().
 */
#include "docengine/pdf/PdfWriter.h"

#include "docengine/pdf/PdfPagePainter.h"

namespace docengine {

TPdfWriter::TPdfWriter(TTextShaper& shaper, const TFontRegistry& fonts)
    : shaper_(shaper),
      fonts_(fonts),
      pipeline_([this](const TDisplayList& page) { render(page); }) {}

TPdfWriter::~TPdfWriter() {
  // The pipeline's callback uses this object, so it has to end before the members are destroyed.
  pipeline_.Stop();
}

void TPdfWriter::Open(const QString& fileName, const TgtDocumentInfo& info) {
  pipeline_.Stop();
  output_.Open(fileName, info);
}

void TPdfWriter::render(const TDisplayList& page) {
  cairo_t* cr = output_.BeginPage(page.Width, page.Height);
  try {
    page.Replay(cr);
  } catch (...) {
    // The page keeps what was drawn before the failure.
    output_.EndPage();
    throw;
  }
  output_.EndPage();
}

void TPdfWriter::WritePage(const TPageModel& page) {
  TDisplayList list = TPdfPagePainter(shaper_, fonts_, batch_).Paint(page);
  if (!list.NeedsCallingThread()) {
    pipeline_.Submit(std::move(list));
    return;
  }
  // Pages submitted earlier must be finished first, or this one would overtake them in the file.
  pipeline_.Drain();
  render(list);
}

int TPdfWriter::AddOutline(int parent, const QString& title, int page, double x, double y) {
  // cairo's outline belongs to the thread that renders pages.
  pipeline_.Drain();
  return output_.AddOutline(parent, title, page, x, y);
}

void TPdfWriter::Close(const QString& fileName) {
  pipeline_.Drain();
  output_.Close(fileName);
}

void TPdfWriter::Discard() noexcept {
  pipeline_.Stop();
  output_.Discard();
}

}  // namespace docengine
