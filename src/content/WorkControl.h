#pragma once

#include <chrono>
#include <csignal>
#include <functional>

#include "sharelib/components/ReportError.h"

// The hook that lets pending user-interface events through while a long
// piece of work (loading a table) runs on the main thread. The desktop
// program installs QCoreApplication::processEvents, the batch tool its
// progress display and signal check; without a hook nothing happens.
using TProcessEventsHook = std::function<void()>;

constexpr int kCallsPerClockCheck = 256;
constexpr std::chrono::milliseconds kDefaultEventsInterval{20};

// Raised by work that cannot keep what it did so far when it is stopped
// (the files of an HTML report being written).
class EWorkStopped : public EReportError {
 public:
  EWorkStopped() : EReportError(QStringLiteral("The work was stopped.")) {}
};

// The pace and the stop of the work of one run: the generator, the readers
// and the writers below it share one.
//
// Work calls ProcessPendingEvents() often (before every table cell, between
// the rows of a table being drawn, between the records of a picture); the
// hook itself runs at most once per interval, and the clock is read only
// every kCallsPerClockCheck calls, so that a million calls cost next to
// nothing.
class TWorkControl {
 public:
  TWorkControl() = default;
  TWorkControl(const TWorkControl&) = delete;
  TWorkControl& operator=(const TWorkControl&) = delete;

  // Installs hook (an empty one removes it). The next ProcessPendingEvents()
  // calls it at once; after that at most once per interval.
  void SetProcessEventsHook(TProcessEventsHook hook,
                            std::chrono::milliseconds interval = kDefaultEventsInterval);

  // Lets the hook run at the very next call of ProcessPendingEvents,
  // whatever the interval: for what must be seen or answered at once (a
  // table begins to be read or drawn, and a click on Cancel that waits must
  // stop it before it goes far).
  void CallEventsHookSoon() {
    hookWanted_ = 1;
    countdown_ = 0;
  }
  // The same from a signal handler (a stop was asked for), where only a flag
  // may be set: the hook runs at the next poll, which comes every
  // kCallsPerClockCheck calls, so the work never waits on a clock for it.
  void CallEventsHookFromSignal() { hookWanted_ = 1; }

  // The stop request of the work under way. The generator's Stop sets it, so
  // that work far below the chapter loop (a table read or drawn, a picture
  // played) can end at its next ProcessPendingEvents(); the generator clears
  // it when its run starts and before it writes the finished document.
  void SetWorkStopped(bool stopped) { stopped_ = stopped; }
  bool WorkStopped() const { return stopped_; }

  // Lets pending events through (throttled as above) and tells whether the
  // work may go on: false once a stop was requested.
  bool ProcessPendingEvents() {
    if (--countdown_ < 0) poll();
    return !stopped_;
  }
  // The same for work of long steps (a page written, a batch of picture
  // records): the clock is read at every call, so that the hook still runs
  // once per interval.
  bool ProcessPendingEventsNow() {
    countdown_ = 0;
    return ProcessPendingEvents();
  }

 private:
  using TClock = std::chrono::steady_clock;
  void poll();

  TProcessEventsHook hook_;
  std::chrono::milliseconds interval_ = kDefaultEventsInterval;
  TClock::time_point lastCall_;
  bool calledOnce_ = false;
  int countdown_ = 0;
  bool stopped_ = false;
  volatile std::sig_atomic_t hookWanted_ = 0;
};
