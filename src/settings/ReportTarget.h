#pragma once

#include <sys/types.h>
#include <QString>
#include <cstdint>

class TReportModel;

// What a run does when its report exists already.
enum TIfExists : std::uint8_t {
  ieFail,       // nothing: the run does not start
  ieOverwrite,  // the finished report replaces the existing one
  ieRename,     // the report goes to the first free numbered name
};

// The report's place on disk, taken when a run starts.
//
// Runs that meet in one output folder must never pick the same name, so the
// name is taken with an exclusive create: of the RTF or PDF file (left
// empty until the finished report replaces it in one step), or of the HTML
// report's folder (left empty too: the report is built in a hidden folder
// beside it, and Commit swaps it in whole). Of several runs that try one
// name at the same moment, exactly one gets it. The run holds a lock on
// what it created for as long as it lives: an empty reservation nobody
// holds (its run was killed) is free to take, and a building folder whose
// run is gone is removed. A run that writes no report (it failed, or was
// stopped before it had anything to write) gives its place back with
// Release, which removes what this run created there and nothing else:
// never an earlier report, nor a file another program put there meanwhile.
class TReportTarget {
 public:
  enum TResult : std::uint8_t {
    rtReserved,  // FileName is this run's
    rtExists,    // ieFail, and the report exists
    rtFailed,    // the place cannot be made; Error says why
  };

  TReportTarget() = default;
  ~TReportTarget();  // releases, unless the report was kept
  TReportTarget(const TReportTarget&) = delete;
  TReportTarget& operator=(const TReportTarget&) = delete;

  // Computes the model's output names (UpdateOutputFileName) and takes the
  // place the mode asks for: ieOverwrite takes OutputFileName whether or not
  // it exists; ieFail only when it does not; ieRename takes OutputFileName
  // when it is free, or else the first numbered name still free at the
  // moment of its creation. The model's Overwrite and NumberedFileName are
  // set so that its ReportFileName() is the place taken, and for HTML its
  // BuildFileName to the folder where the report is written until Commit.
  TResult Reserve(TReportModel& model, TIfExists mode);

  // The place taken (empty before Reserve succeeded).
  const QString& FileName() const { return fileName_; }
  // Why Reserve failed: the name and the system's reason, one line.
  const QString& Error() const { return error_; }
  // The empty file this run created as its place (RTF and PDF); empty when
  // the run replaces an existing report or makes an HTML folder.
  QString CreatedFile() const { return createdFile_ ? fileName_ : QString(); }

  // A stopped run must not replace an earlier report with its cut one: when
  // the place taken is an existing report (ieOverwrite), takes the first
  // free numbered name instead, as ieRename does, and sets the model's names
  // to it. True when the report may be written (to FileName()), false when
  // no other name could be taken.
  bool Divert(TReportModel& model);
  // Whether Divert moved the report away from an earlier one.
  const QString& KeptReport() const { return keptReport_; }

  // The report was written whole: an HTML report takes its place, the
  // earlier one at its name going. False, with Error, when it cannot.
  bool Commit();
  // The report is in place: its place is no longer given back.
  void Keep();
  // The run wrote no report: removes the empty file or folder this run
  // created as its place, and the HTML report it was building.
  void Release();

 private:
  TResult reserveFile(const QString& path, TIfExists mode);
  TResult reserveFolder(const QString& path, TIfExists mode);
  TResult reserveFrom(TReportModel& model, TIfExists mode, long long first);
  bool takeStale(const QString& path);
  void releaseFolder();
  void releaseBuilding();
  void unlock();

  QString fileName_;
  QString error_;
  bool folder_ = false;
  bool createdFile_ = false;
  bool createdFolder_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  QString building_;  // HTML: where the report is built until Commit
  int buildingLock_ = -1;
  bool held_ = false;
  int lock_ = -1;  // holds the lock on what this run created
  QString keptReport_;
};
