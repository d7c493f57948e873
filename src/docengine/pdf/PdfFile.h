#pragma once

#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "docengine/output/ReportFile.h"

namespace docengine {

// A PDF file written object by object into an unnamed file in the target's
// folder (TReportFile), which replaces the target only when it is complete. Objects
// may be numbered before they are written (a page names its parent, a font
// is written after the pages that use it); the cross-reference table is
// written at the end.
class TPdfFile {
 public:
  TPdfFile() = default;
  ~TPdfFile();
  TPdfFile(const TPdfFile&) = delete;
  TPdfFile& operator=(const TPdfFile&) = delete;

  // EDocumentFileError naming the file when it cannot be created.
  void Open(const QString& fileName);
  bool IsOpen() const { return file_.IsOpen(); }

  // A number for an object written later.
  int Reserve();
  // Writes object `object` (from Reserve) with body between "obj" and
  // "endobj".
  void WriteObject(int object, std::string_view body);
  // Writes a stream object; dictionary holds its entries without /Length
  // and without the brackets. compressed: data is /FlateDecode data.
  void WriteStream(int object, std::string_view dictionary, std::string_view data, bool compressed);

  // The cross-reference table and trailer; then the file takes the name
  // fileName (in the folder of Open), replacing what is there.
  void Close(int catalog, int info, const QString& fileName);
  void Discard() noexcept;

 private:
  void write(std::string_view bytes);
  [[noreturn]] void fail(const QString& reason);

  QString fileName_;
  TReportFile file_;
  std::vector<long long> offsets_{0};  // per object number; 0: not written
  long long position_ = 0;
  std::string buffer_;
};

}  // namespace docengine
