#pragma once

#include <chrono>
#include <functional>

// The hook that lets pending user-interface events through while a long
// piece of work (loading a table) runs on the main thread. The desktop
// program installs QCoreApplication::processEvents, the batch tool its
// progress display and signal check; without a hook nothing happens.
//
// Work calls ProcessPendingEvents() often (before every table cell); the
// hook itself runs at most once per interval, and the clock is read only
// every kCallsPerClockCheck calls, so that a million calls cost next to
// nothing.
using TProcessEventsHook = std::function<void()>;

constexpr int kCallsPerClockCheck = 256;
constexpr std::chrono::milliseconds kDefaultEventsInterval{20};

// Installs hook (an empty one removes it). The next ProcessPendingEvents()
// calls it at once; after that at most once per interval.
void SetProcessEventsHook(TProcessEventsHook hook,
                          std::chrono::milliseconds interval = kDefaultEventsInterval);

namespace processevents_detail {
extern int Countdown;
void Poll();
}  // namespace processevents_detail

inline void ProcessPendingEvents() {
  if (--processevents_detail::Countdown < 0) processevents_detail::Poll();
}
