#pragma once

#include "content/ChapterFiles.h"

#include <QString>
#include <cstdint>

// How far a run has come inside one chapter, and where a stopped run ended,
// so that progress displays can move within a long table and the message of
// a stopped run can say exactly what the report holds.

// What a stop left unfinished of the chapter being rendered.
enum TChapterCut : std::uint8_t {
  ctWhole,           // the chapter is whole
  ctTableUnread,     // stopped while its table was read: the chapter has its title only
  ctTableCut,        // stopped while its table was drawn: the table ends after RowsDrawn rows
  ctPictureLeftOut,  // stopped while its picture was drawn: the chapter has its title only
};

// The table of the chapter being rendered. Rows count the body rows (the
// header row and an alignment row aside); while the table is read, Rows is
// -1, Reading is set and RowsRead counts the lines read so far.
struct TTableProgress {
  bool Reading = false;  // the table file is being read
  int RowsRead = 0;
  int RowsDrawn = 0;
  int Rows = -1;
};

// Where a stopped run ended.
struct TStopPoint {
  enum TPhase : std::uint8_t {
    spNotStopped,
    // No chapter was begun: no report is written.
    spBeforeChapters,
    // Chapter and every chapter before it are whole; the later ones are
    // missing. When Chapter is the last one, the report is complete.
    spAfterChapter,
    // Chapter was cut as Cut says; the chapters before it are whole.
    spInChapter,
    // Every chapter was rendered, and the stop abandoned the writing of the
    // report's files: no report is written.
    spWriting,
    // The run was given up (Abandon) before its report was written: no
    // report is written.
    spAbandoned,
  };
  TPhase Phase = spNotStopped;
  int Chapter = -1;  // from 0
  TChapterCut Cut = ctWhole;
  TTableProgress Table;  // for ctTableCut: the rows drawn of the rows there were

  bool ReportWritten() const {
    return Phase != spBeforeChapters && Phase != spWriting && Phase != spAbandoned;
  }
};

// A chapter whose file cannot be read, and why.
struct TUnreadableChapter {
  int Index = 0;
  QString Title;
  QString FileName;
  TFileProblem Problem = TFileProblem::Unreadable;
};
