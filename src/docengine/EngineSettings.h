#pragma once

#include <QDateTime>
#include <QString>

#include "docengine/Alignment.h"
#include "docengine/Graphics.h"

// The settings groups of the engine, each a plain value.

struct TgtPreferences {
  // A completed page is written out and freed, so memory does not grow with
  // the page count.
  bool ProcessAfterEachPage = false;
};

// Formatting of the paragraphs opened from now on.
struct TgtTextFormatting {
  TgtHAlignment ParagraphAlignment = haLeft;
  double SpaceBefore = 0;
};

struct TgtTableSettings {
  // A column whose content needs more room than its Width is widened so that
  // cells do not wrap.
  bool ColumnsFitContent = false;
  // The first row of a table is repeated at the top of every page the table
  // continues on.
  bool ColumnTitleRow = false;
  TgtPadding CellPadding{2, 2, 2, 2};
};

struct TgtImageSettings {
  // Pictures fill the rectangle they are given; otherwise they keep their
  // natural size at its top-left corner.
  bool StretchImages = true;
};

// Written into the document's properties (PDF metadata, RTF \info).
struct TgtDocumentInfo {
  QString Title;  // empty: the file's base name
  QString Author;
  QString Subject;
  QString Creator;         // the program that made the document
  QString CreatorVersion;  // its version, where the format keeps it apart
  QDateTime Created;       // invalid: not given
};
