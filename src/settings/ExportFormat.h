#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdint>

enum TExportType : std::uint8_t { etRTF = 0, etPDF = 1, etHTML = 2, etDOCX = 3 };

// How many export types there are; a stored type beyond the last selects
// the last.
constexpr int kExportTypeCount = 4;

// Everything the program knows of an export type that is not its writer:
// what it is called, what it writes, how a stop ends it and how its
// estimates are made. Everything that acts on the type asks here; the
// writers themselves are made by TRenderEngine::Create.
struct TExportFormat {
  TExportType Type;
  // The name of --format and of messages ("pdf").
  const char* Name;
  // The choice in the main window, with its accelerator ("&PDF").
  const char* Caption;
  // The file's extension (".pdf"); empty for a report that is a folder,
  // whose name carries none.
  const char* Extension;
  // The report is a folder of pages rather than one file.
  bool WritesFolder;
  // Paper, orientation and margins apply.
  bool UsesPageSettings;
  // A stop that comes while the finished report is written gives the report
  // up (a folder of pages written one by one); otherwise the document is
  // completed, its last page and trailer taking only a moment.
  bool StopAbandonsWriting;
  // The pages estimate: 0 for printed pages (rows of the main font over the
  // text height), else a page for every RowsPerPage rows of a table and one
  // more per chapter, and ExtraPages for the whole report.
  int RowsPerPage;
  int ExtraPages;
  // The size estimate: each chapter's (ChapterSize) times SizeFactor, and
  // BytesPerPage for every estimated page.
  double SizeFactor;
  double BytesPerPage;
  // The bytes a chapter file of fileSize bytes costs in the report: a table
  // of cells cells, or a picture.
  double (*ChapterSize)(qint64 fileSize, qint64 cells, bool isTable);
};

// The description of type; a type beyond the last is the last's.
const TExportFormat& ExportFormat(TExportType type);
// The type of a stored or chosen number: one beyond the last is the last.
TExportType ExportTypeOf(int number);
// The type whose Name is name (without regard to case); false when none is.
bool ExportTypeNamed(const QString& name, TExportType& type);
