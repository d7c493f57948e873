#pragma once

#include <QString>

#include "render/GeneratorThreadState.h"
#include "settings/ReportTarget.h"

class TFrmMain;
class TGeneratorThread;
class TReportModel;
class TWorkControl;

// What "Generate" does, and how the run ends: the output folder checked,
// the report's name fixed (asking before an existing report is replaced),
// its target created, the settings saved, the progress window shown and the
// generator started once "Generate" has returned. At the end it offers to
// open the report and closes the main window. One run per program.
class TReportRun {
 public:
  explicit TReportRun(TFrmMain& form);

  // "Generate". Stops at a check with a message box; the window stays usable.
  void Generate();
  // Whether the report's file (for HTML its folder) exists already.
  bool OutputExists() const;
  // Ends the run without the offer to open the report: the progress window
  // goes, the generator stops after the current chapter (a table being read
  // stops at once).
  void Stop();

  // Whether the generator has begun its work.
  bool Started() const { return started_; }

 private:
  // Asks whether the report goes on without the chapters whose file cannot
  // be read, naming them; false (nothing changes) unless the answer is Yes.
  // Those chapters then keep their titles only, and the content stays.
  bool ConfirmUnreadableChapters();
  // Asks before an existing report is replaced; false when the dialog was
  // closed without an answer.
  bool ConfirmOverwrite();
  // Takes the report's place before anything is written, with an exclusive
  // create: a new empty file, or for HTML the report folder with its
  // "content" folder. An existing report that overwrite replaces stays whole
  // until the new one replaces it. Shows the message and returns false on
  // failure.
  bool CreateReportTarget(bool overwrite);
  // Keeps the place when the run wrote its report; otherwise gives back
  // what CreateReportTarget made, never an earlier report.
  void SettleReportTarget();
  void SaveSettings();
  void StartGenerator();
  void GeneratorProgress(TGeneratorThread& sender);
  // The rows of the table being read or drawn, on the bar and in its text.
  void ShowTableProgress();
  void GeneratorTerminated(TGeneratorThread& sender);
  void ShowRunError(const QString& cause);
  void OfferToOpenReport();
  void showError(const QString& text);

  TFrmMain& form_;
  TReportModel& model_;
  TGeneratorThread& generator_;
  TWorkControl& work_;
  TReportTarget target_;
  TTableProgress shownTable_;
  bool started_ = false;
  bool terminateAttached_ = false;
};
