/*
 * Gives the engine a writer that copies each page into a vector the engine shares, so the pages
 * stay readable after the writer has been handed over.
 */
#include "RecordingEngine.h"

namespace {

class TRecordingWriter final : public docengine::TDocumentWriter {
 public:
  explicit TRecordingWriter(std::shared_ptr<std::vector<docengine::TPageModel>> pages)
      : pages_(std::move(pages)) {}
  // Clearing here keeps a second document from adding to the first.
  void Open(const QString&, const TgtDocumentInfo&) override { pages_->clear(); }
  void WritePage(const docengine::TPageModel& page) override { pages_->push_back(page); }
  void Close(const QString&) override {}
  void Discard() noexcept override {}

 private:
  std::shared_ptr<std::vector<docengine::TPageModel>> pages_;
};

}  // namespace

TRecordingEngine::TRecordingEngine()
    : pages_(std::make_shared<std::vector<docengine::TPageModel>>()) {
  SetWriter(std::make_unique<TRecordingWriter>(pages_));
  SetFileName(QStringLiteral("unused"));
}
