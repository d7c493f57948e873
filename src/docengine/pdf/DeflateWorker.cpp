#include "docengine/pdf/DeflateWorker.h"

namespace docengine {

TDeflateWorker::~TDeflateWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
}

std::future<std::string> TDeflateWorker::Compress(std::string data) {
  // The worker's compressor is made on its thread, at the first job.
  std::packaged_task<std::string()> job([data = std::move(data)] {
    thread_local TDeflate deflate;
    return deflate.Compress(data);
  });
  std::future<std::string> result = job.get_future();
  std::lock_guard lock(mutex_);
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  jobs_.push_back(std::move(job));
  changed_.notify_all();
  return result;
}

void TDeflateWorker::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
    // Jobs still queued at the end are dropped: their futures report a
    // broken promise to a caller that no longer waits for them.
    if (stopping_) return;
    std::packaged_task<std::string()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace docengine
