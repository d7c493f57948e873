#pragma once

#include "batch/BatchOptions.h"

class TReportSession;

// Exit codes of reportgen-batch; a stop by a signal exits with 128 + its
// number (130 for Ctrl+C, 143 for SIGTERM).
enum TBatchExit : int {
  beDone = 0,
  beFailed = 1,
  beUsage = 2,
  beExists = 3,
  beBadInput = 4,
};

// Makes the report the options describe, as the desktop program does when
// the user presses Generate, in session, and returns the exit code. Needs
// the signal handlers (batchsignals::Install). Errors go to stderr, one line
// each.
int RunBatch(const TBatchOptions& options, TReportSession& session);
