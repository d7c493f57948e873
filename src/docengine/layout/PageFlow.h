#pragma once

#include <functional>
#include <memory>

#include "docengine/model/DocumentModel.h"

namespace docengine {

// The page being filled: its blocks, the cursor that runs down its text area,
// the bands it will show, and the hand-over of each completed page.
class TPageFlow {
 public:
  using TPageSink = std::function<void(std::unique_ptr<TPageModel>)>;
  using TPageSource = std::function<TgtPageSettings()>;

  // page: the page settings a new page is made with.
  TPageFlow(TPageSink sink, TPageSource page);

  // Starts the first page.
  void Begin();
  bool Started() const { return page_ != nullptr; }

  TPageModel& Page() { return *page_; }
  int PageNumber() const { return number_; }
  double AreaWidth() const { return page_->Page.TextArea().Width(); }
  double AreaHeight() const { return page_->Page.TextArea().Height(); }

  // From the top of the text area.
  double Cursor() const { return cursor_; }
  void SetCursor(double y) { cursor_ = y; }

  // The bands that pages completed from now on show.
  void SetHeader(std::shared_ptr<const TBand> band) { header_ = std::move(band); }
  void SetFooter(std::shared_ptr<const TBand> band) { footer_ = std::move(band); }

  // Hands the page over with the bands as they stand and starts the next.
  void CompletePage(bool explicitBreak);
  // Hands the last page over; the flow is then finished.
  void End();
  // Drops the page in progress (after a failure).
  void Reset() noexcept { page_.reset(); }

 private:
  std::unique_ptr<TPageModel> close(bool explicitBreak);
  void startPage();

  TPageSink sink_;
  TPageSource settings_;
  std::unique_ptr<TPageModel> page_;
  std::shared_ptr<const TBand> header_;
  std::shared_ptr<const TBand> footer_;
  int number_ = 0;
  double cursor_ = 0;
};

}  // namespace docengine
