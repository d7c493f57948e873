#pragma once

#include <cairo.h>
#include <QString>
#include <string_view>

#include "docengine/EnginePicture.h"
#include "docengine/output/CairoFileSink.h"
#include "docengine/output/ReportFile.h"

namespace docengine {

// The drawn pictures of a document (metafiles), drawn by cairo as the pages
// of a PDF document of their own while the document's pages are laid out:
// each exactly as the cairo writer draws it on a page, its vectors, text and
// bitmaps as cairo writes them, and every font once for all of them. When
// the document is complete its pages become form XObjects (TPdfFormSet).
// The document goes to a scratch file without a name in the report's
// folder, so that pictures do not pile up in memory. PDF 1.4, so that it
// has a plain cross-reference table. Used on the thread that owns pango.
class TPdfDrawings {
 public:
  TPdfDrawings() = default;
  ~TPdfDrawings();
  TPdfDrawings(const TPdfDrawings&) = delete;
  TPdfDrawings& operator=(const TPdfDrawings&) = delete;

  // An empty set whose scratch file will lie in folder.
  void Open(const QString& folder);
  // Draws the picture as the next page, width × height pixels; the page's
  // index.
  int Add(const IgtPicture& picture, double width, double height);
  int Count() const { return count_; }
  // Ends the document: its bytes, valid until Clear (empty without pages).
  std::string_view Finish();
  void Clear() noexcept;

 private:
  // Fails when cairo could not draw or write the drawings.
  void check();
  [[noreturn]] void fail(const QString& reason);

  QString folder_;
  TReportFile scratch_;
  TCairoFileSink sink_{scratch_};
  cairo_surface_t* surface_ = nullptr;
  int count_ = 0;
  uchar* mapped_ = nullptr;
  qint64 size_ = 0;
};

}  // namespace docengine
