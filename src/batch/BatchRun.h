#pragma once

#include "batch/BatchOptions.h"

// Exit codes of reportgen-batch.
enum TBatchExit : int {
  beDone = 0,
  beFailed = 1,
  beUsage = 2,
  beExists = 3,
  beBadInput = 4,
  beInterrupted = 130,
};

// Makes the report the options describe, as the desktop program does when
// the user presses Generate, and returns the exit code. Needs the program's
// globals (TReportGlobals). Errors go to stderr, one line each.
int RunBatch(const TBatchOptions& options);

// Asks a running batch report to stop after the current chapter (what
// Ctrl+C does). Safe to call from a signal handler.
void RequestBatchStop();
