#include "docengine/layout/PageFlow.h"

namespace docengine {

TPageFlow::TPageFlow(TPageSink sink, TPageSource page)
    : sink_(std::move(sink)), settings_(std::move(page)) {}

void TPageFlow::Begin() {
  number_ = 0;
  startPage();
}

void TPageFlow::startPage() {
  page_ = std::make_unique<TPageModel>();
  page_->Number = ++number_;
  page_->Page = settings_();
  cursor_ = 0;
}

std::unique_ptr<TPageModel> TPageFlow::close(bool explicitBreak) {
  page_->Header = header_;
  page_->Footer = footer_;
  page_->EndsWithPageBreak = explicitBreak;
  return std::move(page_);
}

void TPageFlow::CompletePage(bool explicitBreak) {
  std::unique_ptr<TPageModel> done = close(explicitBreak);
  // The next page exists before the sink runs, so that a failing sink leaves
  // the flow usable.
  startPage();
  sink_(std::move(done));
}

void TPageFlow::End() {
  if (page_) sink_(close(false));
}

}  // namespace docengine
