#include "content/WorkControl.h"

#include <limits>
#include <utility>

namespace {

// Without a hook the countdown runs for as long as an int allows.
constexpr int kIdleCountdown = std::numeric_limits<int>::max();

}  // namespace

void TWorkControl::poll() {
  if (!hook_) {
    countdown_ = kIdleCountdown;
    return;
  }
  countdown_ = kCallsPerClockCheck - 1;
  const TClock::time_point now = TClock::now();
  if (calledOnce_ && !hookWanted_ && now - lastCall_ < interval_) return;
  calledOnce_ = true;
  hookWanted_ = 0;
  hook_();
  // The interval runs from the end of the call, so that a slow hook still
  // leaves the work most of the time.
  lastCall_ = TClock::now();
}

void TWorkControl::SetProcessEventsHook(TProcessEventsHook hook,
                                        std::chrono::milliseconds interval) {
  hook_ = std::move(hook);
  interval_ = interval;
  calledOnce_ = false;
  countdown_ = 0;
}
