#pragma once

#include <QString>

// Holds the program that opens a file at that open, for as long as the test
// needs: a write lease on the file makes the kernel let another process's
// open wait until the lease is given up. So a test reaches "the run is about
// to read this file" by construction, not by timing.
class TOpenHold {
 public:
  explicit TOpenHold(const QString& path);
  ~TOpenHold();
  TOpenHold(const TOpenHold&) = delete;
  TOpenHold& operator=(const TOpenHold&) = delete;

  // False when the file system gives no lease (the test cannot hold).
  bool Works() const { return held_; }
  // Whether another process has tried to open the file (and now waits),
  // looking until ceilingMs, a bound only a hung program reaches.
  bool WaitUntilOpened(int ceilingMs);
  // Lets the waiting open go on.
  void Release();

 private:
  int fd_ = -1;
  bool held_ = false;
};
