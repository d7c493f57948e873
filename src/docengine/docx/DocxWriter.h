#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "docengine/docx/DeflatingBody.h"
#include "docengine/model/DocumentWriter.h"
#include "docengine/output/ReportFile.h"

namespace docengine {

class TDocxBlockWriter;
class TDocxMedia;
class TDocxStyles;
class TFontRegistry;
class TXmlWriter;
class TZipArchive;

// Writes the document as a DOCX package, streamed: pictures go into the
// package as they come; the body is deflated on a second thread as pages
// complete (held back only behind the contents' page numbers, filled in
// once their headings are written) and stored at the end, beside the parts
// that are complete only then (styles, bands, relations). Nothing of the
// body is held in memory beyond a page.
class TDocxWriter final : public TDocumentWriter {
 public:
  explicit TDocxWriter(const TFontRegistry& fonts);
  ~TDocxWriter() override;

  // The font of the Normal style (text the reader adds); none: the reader's.
  void SetNormalFont(const std::optional<TgtFont>& font) { normalFont_ = font; }

  void Open(const QString& fileName, const TgtDocumentInfo& info) override;
  void WritePage(const TPageModel& page) override;
  void Close(const QString& fileName) override;
  void Discard() noexcept override;

 private:
  [[noreturn]] void fail(const QString& reason);
  void requireOpen();
  void writeBlocks(const TPageModel& page);
  QByteArray band(const char* element, const TBand* band);

  const TFontRegistry& fonts_;
  std::optional<TgtFont> normalFont_;
  QString fileName_;
  TgtDocumentInfo info_;
  TReportFile package_;  // the report
  TDeflatingBody body_;  // word/document.xml
  std::unique_ptr<TZipArchive> zip_;
  std::unique_ptr<TXmlWriter> out_;
  std::unique_ptr<TDocxStyles> styles_;
  std::unique_ptr<TDocxMedia> media_;
  std::unique_ptr<TDocxBlockWriter> blocks_;
  std::optional<TgtPageSettings> page_;
  std::shared_ptr<const TBand> header_;
  std::shared_ptr<const TBand> footer_;
  std::vector<qint64> pageNumberSlots_;              // by contents entry: where its page goes
  int headings_ = 0;                                 // after the contents
  std::vector<std::pair<qint64, int>> pageNumbers_;  // slots to fill: offset, page
  bool contentsWritten_ = false;
  bool breakPending_ = false;  // the next page begins with a page break
  bool afterTable_ = false;    // the last block written was a table
};

}  // namespace docengine
