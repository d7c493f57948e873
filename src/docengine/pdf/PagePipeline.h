#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "docengine/pdf/DisplayList.h"

namespace docengine {

// Renders pages on a thread of its own while the engine lays out the next
// ones: cairo's PDF output is most of the cost of a long table. At most a few
// pages wait, so memory stays bounded. Only one thread renders at a time: a
// caller that must draw itself first drains the pipeline.
class TPagePipeline {
 public:
  using TRender = std::function<void(const TDisplayList&)>;

  explicit TPagePipeline(TRender render) : render_(std::move(render)) {}
  ~TPagePipeline();
  TPagePipeline(const TPagePipeline&) = delete;
  TPagePipeline& operator=(const TPagePipeline&) = delete;

  // Queues a page; waits while the queue is full. Rethrows the error of an
  // earlier page.
  void Submit(TDisplayList page);
  // Waits until every queued page is rendered. Rethrows the error of a page.
  void Drain();
  // Drops the pages not yet rendered and ends the thread.
  void Stop() noexcept;

 private:
  void run();
  void rethrow();

  static constexpr std::size_t kQueued = 4;
  TRender render_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<TDisplayList> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::exception_ptr error_;
};

}  // namespace docengine
