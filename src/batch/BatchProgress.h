#pragma once

#include <QString>
#include <cstdio>

// The progress bar of the batch tool on a terminal: the chapter count and
// the shortened chapter title on one line of stderr, redrawn in place.
class TBatchProgress {
 public:
  // Shows nothing when disabled (stderr not a terminal, or --quiet).
  explicit TBatchProgress(bool enabled, std::FILE* stream = stderr);
  ~TBatchProgress();
  // index: the chapter about to be rendered, from 0.
  void Show(int index, int total, const QString& title);
  // Ends the line so that later messages start on their own.
  void Finish();

 private:
  bool enabled_;
  bool drawn_ = false;
  std::FILE* stream_;
};
