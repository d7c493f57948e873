#pragma once

#include <QString>
#include <memory>

#include "docengine/CairoHandles.h"
#include "docengine/EngineSettings.h"
#include "docengine/output/CairoFileSink.h"
#include "docengine/output/ReportFile.h"

namespace docengine {

// A cairo PDF surface writing into a file without a name beside the target,
// which replaces the target only when the document is complete. Pages are
// streamed to the file as they are shown.
class TPdfOutput {
 public:
  TPdfOutput() = default;
  ~TPdfOutput();
  TPdfOutput(const TPdfOutput&) = delete;
  TPdfOutput& operator=(const TPdfOutput&) = delete;

  void Open(const QString& fileName, const TgtDocumentInfo& info);
  bool IsOpen() const { return surface_ != nullptr; }

  // A context for the next page, its user units pixels (96 per inch).
  cairo_t* BeginPage(double width, double height);
  // Shows the page begun last.
  void EndPage();

  // An outline entry (parent 0: top level) pointing at page (from 1) at (x, y)
  // pixels from the page's top-left corner; returns its id.
  int AddOutline(int parent, const QString& title, int page, double x, double y);

  // Completes the document under fileName.
  void Close(const QString& fileName);
  void Discard() noexcept;

 private:
  [[noreturn]] void fail(const QString& reason);

  QString fileName_;
  TReportFile file_;
  TCairoFileSink sink_{file_};
  TCairoSurface surface_;
  TCairo page_;
};

}  // namespace docengine
