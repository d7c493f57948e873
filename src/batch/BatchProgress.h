#pragma once

#include <QString>
#include <chrono>
#include <cstdio>

#include "render/GeneratorThreadState.h"

// The progress bar of the batch tool on a terminal: one line of stderr,
// redrawn in place, that never wraps: the bar, the chapter being rendered
// of all, its title (shortened to fit the terminal's width) and, within a
// table, the rows done of the rows there are.
class TBatchProgress {
 public:
  // Shows nothing when disabled (stderr not a terminal, or --quiet).
  explicit TBatchProgress(bool enabled, std::FILE* stream = stderr);
  ~TBatchProgress();
  TBatchProgress(const TBatchProgress&) = delete;
  TBatchProgress& operator=(const TBatchProgress&) = delete;

  // A chapter begins. index: from 0.
  void Show(int index, int total, const QString& title);
  // How far the current chapter's table has come; redrawn at most ten
  // times a second.
  void ShowTable(const TTableProgress& table);
  // The run was asked to stop: the line says so while the report keeps
  // what was rendered (an HTML report's pages are written then).
  void ShowStopping();
  // Removes the line, so that later messages start on a clean one.
  void Finish();

  // The line for a terminal of the given width (without the cursor
  // movements), for tests.
  static QString Line(int index, int total, const QString& title, const TTableProgress& table,
                      int columns);

 private:
  void draw();

  bool enabled_;
  bool drawn_ = false;
  std::FILE* stream_;
  int index_ = 0;
  int total_ = 0;
  QString title_;
  TTableProgress table_;
  bool stopping_ = false;
  std::chrono::steady_clock::time_point lastDrawn_;
};

// How many columns the text takes on a terminal.
int DisplayWidth(const QString& text);
