#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace metafile {

// Bounds on one playback, so that a damaged or hostile file ends in time:
// at most so many records, and no record started after the time is up
// (what was drawn until then stays). Each text of a poly-text record counts
// as a record of its own: one such record can hold thousands of texts.
// GoOn, when set, is asked with the clock and ends the playback when it
// says no (a report run that was stopped).
struct TPlaybackLimits {
  std::size_t MaxRecords = 5'000'000;
  std::chrono::milliseconds MaxTime{20'000};
  std::function<bool()> GoOn;
};

class TPlaybackClock {
 public:
  explicit TPlaybackClock(const TPlaybackLimits& limits)
      : limits_(limits), deadline_(std::chrono::steady_clock::now() + limits.MaxTime) {}
  // False once the record budget or the time is spent. The time is read
  // every 16 records: every 256 let a small file of heavy records run
  // unchecked, and every record cost a tenth of a quick picture's playback.
  bool Continue() {
    ++records_;
    if (records_ > limits_.MaxRecords) return false;
    if (!expired_ && records_ % 16 == 0 &&
        (std::chrono::steady_clock::now() > deadline_ || (limits_.GoOn && !limits_.GoOn())))
      expired_ = true;
    return !expired_;
  }

 private:
  TPlaybackLimits limits_;
  std::chrono::steady_clock::time_point deadline_;
  std::size_t records_ = 0;
  bool expired_ = false;
};

}  // namespace metafile
