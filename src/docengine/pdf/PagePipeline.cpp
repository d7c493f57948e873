/*
 * Hands pages from a submitting thread to one rendering thread through a bounded queue. Both sides
 * wait on one condition variable, each for its own condition. A rendering error is kept in error_
 * until the next Submit or Drain throws it; Stop discards it.
 */
#include "docengine/pdf/PagePipeline.h"

namespace docengine {

TPagePipeline::~TPagePipeline() {
  Stop();
}

void TPagePipeline::rethrow() {
  if (!error_) return;
  std::exception_ptr error = std::exchange(error_, nullptr);
  std::rethrow_exception(error);
}

void TPagePipeline::Submit(TDisplayList page) {
  std::unique_lock lock(mutex_);
  // The thread starts with the first page, and again with the first one after a Stop.
  if (!thread_.joinable()) {
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
  }
  changed_.wait(lock, [this] { return queue_.size() < kQueued || error_; });
  rethrow();
  queue_.push_back(std::move(page));
  changed_.notify_all();
}

void TPagePipeline::Drain() {
  std::unique_lock lock(mutex_);
  // busy_ covers the page that has left the queue but is still being rendered.
  changed_.wait(lock, [this] { return (queue_.empty() && !busy_) || error_; });
  rethrow();
}

void TPagePipeline::Stop() noexcept {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
    changed_.notify_all();
  }
  // Joined without the mutex, which run needs in order to finish.
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  error_ = nullptr;
}

void TPagePipeline::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return !queue_.empty() || stopping_; });
    if (stopping_) return;
    TDisplayList page = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    std::exception_ptr error;
    try {
      render_(page);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    busy_ = false;
    if (error) {
      // The pages after a failed one are not rendered.
      error_ = error;
      queue_.clear();
    }
    changed_.notify_all();
  }
}

}  // namespace docengine
