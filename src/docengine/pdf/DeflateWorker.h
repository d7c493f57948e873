#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "docengine/pdf/Deflate.h"

namespace docengine {

// Compresses streams on a thread of its own, so that the thread that writes
// a page's operators goes on to the next page while this one is
// compressed: with the engine's thread laying out, both cores work. The
// caller collects the results in the order it needs them, so the file's
// bytes do not depend on timing.
class TDeflateWorker {
 public:
  TDeflateWorker() = default;
  ~TDeflateWorker();
  TDeflateWorker(const TDeflateWorker&) = delete;
  TDeflateWorker& operator=(const TDeflateWorker&) = delete;

  // The compressed data, when it is ready; an error (out of memory) comes
  // with it.
  std::future<std::string> Compress(std::string data);

 private:
  void run();

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::packaged_task<std::string()>> jobs_;
  bool stopping_ = false;
};

}  // namespace docengine
