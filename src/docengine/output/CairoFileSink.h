#pragma once

#include <cairo.h>
#include <QString>

#include "docengine/output/ReportFile.h"

namespace docengine {

// Where a cairo PDF surface's bytes go (the closure of
// cairo_pdf_surface_create_for_stream): a report file. cairo says only that
// writing failed; the sink keeps the system's reason of the first failure
// and refuses every write after it. While discarding, bytes are dropped:
// destroying an unfinished surface makes cairo write the rest of the
// document, fonts and all.
class TCairoFileSink {
 public:
  explicit TCairoFileSink(TReportFile& file) : file_(file) {}

  static cairo_status_t Write(void* sink, const unsigned char* data, unsigned int length);
  void Reset() {
    error_.clear();
    discarding_ = false;
  }
  void Discard() { discarding_ = true; }
  // The first write's failure, or empty.
  const QString& Error() const { return error_; }

 private:
  TReportFile& file_;
  QString error_;
  bool discarding_ = false;
};

}  // namespace docengine
