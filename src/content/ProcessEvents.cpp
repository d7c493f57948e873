#include "content/ProcessEvents.h"

#include <limits>
#include <utility>

namespace {

using TClock = std::chrono::steady_clock;

TProcessEventsHook installedHook;
std::chrono::milliseconds hookInterval = kDefaultEventsInterval;
TClock::time_point lastCall;
bool calledOnce = false;

// Without a hook the countdown runs for as long as an int allows.
constexpr int kIdleCountdown = std::numeric_limits<int>::max();

}  // namespace

namespace processevents_detail {

int Countdown = kIdleCountdown;
bool WorkStopped = false;
volatile std::sig_atomic_t HookWanted = 0;

void Poll() {
  if (!installedHook) {
    Countdown = kIdleCountdown;
    return;
  }
  Countdown = kCallsPerClockCheck - 1;
  const TClock::time_point now = TClock::now();
  if (calledOnce && !HookWanted && now - lastCall < hookInterval) return;
  calledOnce = true;
  HookWanted = 0;
  installedHook();
  // The interval runs from the end of the call, so that a slow hook still
  // leaves the work most of the time.
  lastCall = TClock::now();
}

}  // namespace processevents_detail

void SetProcessEventsHook(TProcessEventsHook hook, std::chrono::milliseconds interval) {
  installedHook = std::move(hook);
  hookInterval = interval;
  calledOnce = false;
  processevents_detail::Countdown = 0;
}

void CallEventsHookSoon() {
  processevents_detail::HookWanted = 1;
  processevents_detail::Countdown = 0;
}

void CallEventsHookFromSignal() {
  processevents_detail::HookWanted = 1;
}

void SetWorkStopped(bool stopped) {
  processevents_detail::WorkStopped = stopped;
}
