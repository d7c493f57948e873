#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "content/ChapterData.h"
#include "settings/Models.h"
#include "sharelib/components/ReportError.h"

struct TXmlElement;
class TContentDirectory;

// A content index that cannot be read as XML: one line naming the file, the
// line and column and what is wrong there.
class EContentIndexError : public EReportError {
 public:
  using EReportError::EReportError;
};

// Reads the content index: one chapter per element named exactly "Chapter"
// that has the children "Number", "Description" and "File" (names compared
// without regard to case, the first match counting), in the order in which
// the chapter elements end. A chapter element that lacks a child is left
// out. A chapter file is the content directory (the index's directory)
// followed by the "File" text; one that resolves outside that directory is
// treated as missing: its FileName becomes a path below the index file,
// which can never exist, and keeps its name and extension. A table file
// that cannot be read for the estimate keeps its chapter, estimated as an
// empty table. The index is streamed: only the chapter element being read
// is kept in memory.
class TXMLParser {
 public:
  TXMLParser();
  ~TXMLParser();
  TXMLParser(const TXMLParser&) = delete;
  TXMLParser& operator=(const TXMLParser&) = delete;

  // Clears Chapters and reads the index, estimating sizes for ExportType.
  // EFOpenError when the file cannot be opened; EContentIndexError when it
  // is not well-formed XML or has no root element.
  void ReadIndex(const QString& FileName, TExportType ExportType);

  // The chapters read; the list shares them with any list assigned from it.
  const TChapterList& Chapters() const { return chapters_; }
  // What the index got wrong that the report goes on without, one line
  // each: a root element other than "Report", no chapters, a chapter left
  // out for a missing child, a chapter file outside the content directory,
  // a table file that does not exist or is no regular file.
  const QStringList& Warnings() const { return warnings_; }

 private:
  void NodeLoaded(const TXmlElement& Node);
  std::shared_ptr<TChapterData> CreateChapter(const TXmlElement& Chapter);

  TChapterList chapters_;
  QStringList warnings_;
  int chapterElements_ = 0;  // the chapter elements met so far
  // Only while ReadIndex runs.
  QString indexFile_;
  QString directory_;
  std::unique_ptr<TContentDirectory> content_;
  TExportType exportType_ = etRTF;
};

// Whether path is what the reader put in place of a chapter file that lies
// outside the content directory of indexFile (a path below the index file).
bool IsRefusedChapterFile(const QString& indexFile, const QString& path);

// The text of Element's first child named Name (without regard to case);
// EInvalidXMLNode with the element written as XML when there is none.
QString GetChildText(const TXmlElement& Element, const QString& Name);
