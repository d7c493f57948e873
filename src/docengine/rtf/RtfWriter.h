#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "docengine/model/DocumentWriter.h"
#include "docengine/output/RtfOutput.h"
#include "docengine/rtf/RtfTables.h"

namespace docengine {

// Writes laid-out pages as RTF. The word processor does the placing: pages
// become the flow of their paragraphs and tables with \page where the
// document asked for a new page; the first page's settings and bands become
// the document's paper, margins, header and footer.
class TRtfWriter final : public TDocumentWriter {
 public:
  explicit TRtfWriter(const TFontRegistry& fonts) : fonts_(fonts) {}

  void Open(const QString& fileName, const TgtDocumentInfo& info) override;
  void WritePage(const TPageModel& page) override;
  void Close(const QString& fileName) override;
  void Discard() noexcept override;

 private:
  QByteArray prolog();
  QByteArray band(const char* destination, const TBand* band);

  const TFontRegistry& fonts_;
  TgtDocumentInfo info_;
  TRtfOutput output_;
  std::unique_ptr<TRtfTables> tables_;
  std::optional<TgtPageSettings> page_;
  std::shared_ptr<const TBand> header_;
  std::shared_ptr<const TBand> footer_;
  bool afterTable_ = false;  // the body written so far ends with a table row
  // The contents entries' page-number slots (offsets in the file, by entry),
  // and the pages of the headings after the contents, in their order.
  std::vector<qint64> pageNumberSlots_;
  std::vector<int> headingPages_;
  bool contentsWritten_ = false;
};

}  // namespace docengine
