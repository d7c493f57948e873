#pragma once

#include <QString>

// Ctrl+C (SIGINT) and SIGTERM while reportgen-batch runs.
//
// Outside a run (start-up, reading the settings and the index, and after
// the run) a signal ends the program at once with the exit message set
// last and the exit code 128 + the signal's number. During a run the first
// signal asks the run to stop (the events hook sees StopRequests() and
// stops the generator, which keeps what it rendered) and the second asks it
// to give up and write nothing. The third, or a second that is not honoured
// within a second, ends the program from the handler.
//
// Whenever the handler ends the program it first removes the file reserved
// for the report, if it is still the empty file this run made.
class TWorkControl;

namespace batchsignals {

// Installs the handlers; call first thing in main.
void Install();
// The one line (without the program's name) the handler writes when it
// ends the program.
void SetExitMessage(const QString& text);
// The empty file reserved for the report (empty: none).
void SetReservedFile(const QString& path);
// From now on signals are stop requests; each lets work's events hook run at
// its next poll.
void BeginRun(TWorkControl& work);
// Signals end the program again; a pending last-resort exit is called off.
void EndRun();
// How many stop requests came since BeginRun.
int StopRequests();
// The signal that asked for the stop (SIGINT or SIGTERM); 0 when none.
int StopSignal();

}  // namespace batchsignals
