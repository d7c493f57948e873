#pragma once

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "docengine/pdf/DeflateWorker.h"
#include "docengine/pdf/GlyphBatch.h"
#include "docengine/pdf/PagePipeline.h"
#include "docengine/pdf/PdfContent.h"
#include "docengine/pdf/PdfDocumentWriter.h"
#include "docengine/pdf/PdfDrawings.h"
#include "docengine/pdf/PdfFile.h"
#include "docengine/pdf/PdfFontSet.h"
#include "docengine/pdf/PdfFormSet.h"
#include "docengine/pdf/PdfImageSet.h"
#include "docengine/pdf/PdfOutline.h"
#include "docengine/text/TextShaper.h"

namespace docengine {

// Writes laid-out pages as PDF itself, without cairo: the engine's thread
// lays out and paints a page into drawing operations while the pipeline's
// thread turns the pages before it into content streams and writes them
// out, and a third compresses each stream meanwhile. Fonts are embedded at
// the end, as subsets of what the pages used.
class TDirectPdfWriter final : public TPdfDocumentWriter {
 public:
  TDirectPdfWriter(TTextShaper& shaper, const TFontRegistry& fonts);
  ~TDirectPdfWriter() override;

  void Open(const QString& fileName, const TgtDocumentInfo& info) override;
  void WritePage(const TPageModel& page) override;
  void Close(const QString& fileName) override;
  void Discard() noexcept override;

  bool IsOpen() override { return file_.IsOpen(); }
  int AddOutline(int parent, const QString& title, int page, double x, double y) override;

 private:
  // A page whose stream is being compressed; written once it is done.
  struct TPendingPage {
    int Contents = 0;
    int Object = 0;
    std::string Dictionary;
    std::future<std::string> Stream;
  };

  void render(const TDisplayList& page);
  std::string pageDictionary(const TDisplayList& page, const TPdfPageContent& content,
                             int contents) const;
  void writePending();
  int writeInfo();

  TTextShaper& shaper_;
  const TFontRegistry& fonts_;
  TGlyphBatch batch_;
  TPdfFile file_;
  TPdfFontSet fontSet_{file_};
  TPdfImageSet imageSet_{file_};
  TPdfFormSet formSet_{file_};
  TPdfDrawings drawings_;
  TPdfOutline outline_;
  TgtDocumentInfo info_;
  QString fileName_;
  int catalog_ = 0;
  int pageTree_ = 0;
  // Written on the pipeline's thread, read after it is drained.
  std::vector<int> pageObjects_;
  std::vector<double> pageHeights_;
  std::optional<TPendingPage> pending_;
  TDeflateWorker deflate_;
  TPagePipeline pipeline_;
};

}  // namespace docengine
