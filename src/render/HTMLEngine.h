#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/HtmlPage.h"
#include "render/HtmlPageStore.h"
#include "render/HtmlPictures.h"
#include "settings/Font.h"

class TReportModel;
class TWorkControl;

enum TParagraphKind : std::uint8_t { pkPlain, pkChapter, pkCell, pkHeaderCell, pkPlaceholder };

// The text of the placeholder paragraph that becomes a page's navigation
// bar. It is written as it is, while every text of the report is escaped:
// no chapter title or cell (an escaped "<" is "&lt;") can ever contain it.
inline const QString kNavigationPlaceholder = QStringLiteral("<!--TopNav-->");

// The HTML report: a contents page, a title page, one page per chapter (long
// tables continue on further pages), a style sheet and the pictures, all
// written by Finish. Page n is D/content/index<n>.html; page 0 is the
// contents page D/index.html.
class THTMLEngine {
 public:
  // model: where Finish takes the fonts of the style sheet.
  THTMLEngine(const TReportModel& model, TWorkControl& work);
  ~THTMLEngine();
  THTMLEngine(const THTMLEngine&) = delete;
  THTMLEngine& operator=(const THTMLEngine&) = delete;

  void SetFileName(const QString& fileName);
  // The title page: the title as its heading, below it a paragraph per line.
  int TitlePage(const QString& title, const QStringList& below = {});
  void StartIndex();
  // A new page about subject (a chapter: its title as plain text), whose
  // <title> names the report and the subject. Continuation pages of a long
  // table keep the subject of the page before.
  int NewPage(const QString& subject);
  int ContinuationPage();
  void Paragraph(const QString& text, TParagraphKind kind, const QString& align);
  void AddLine(const QString& line);
  void AddContentsEntry(const QString& title);
  // Places a picture file in D/content (a metafile as a PNG of its natural
  // size, see THtmlPictures) and appends its image element. False, with
  // nothing placed, when the work was stopped while the metafile was played.
  bool Picture(const QString& fileName, bool isMetafile);

  void StartTable();
  int StartRow();
  int StartCell();
  void EndCell();
  void EndRow();
  void EndTable();

  // Completes every page and writes all files.
  void Finish();

  int PageCount() const { return static_cast<int>(Pages.size()); }
  THtmlPage* CurrentPage = nullptr;
  std::vector<std::unique_ptr<THtmlPage>> Pages;
  QStringList StyleSheet;
  THtmlPage* IndexPage = nullptr;
  int RowIndex = -1;
  int ColumnIndex = -1;
  bool AltRows = false;
  bool AltColumns = false;
  QString FileName;
  QString StyleSheetFile;
  QString Description;
  std::uint8_t Border = 0;

 private:
  int addPage(const QStringList& lines);
  QString pageFileName(int number) const;
  QString headerLine() const;
  // The <HEAD> lines of a page about subject.
  QStringList headLines(const QString& subject, const QString& styleSheet) const;
  void storeCurrentPage();
  // Writes page number (not the contents page) with its navigation bars.
  void writePage(int number);
  void buildStyleSheet();
  void addStyleClass(const QString& name, const TFont& font, const QString& align);

  const TReportModel& model_;
  TWorkControl& work_;
  std::unique_ptr<THtmlPageStore> store_;
  THtmlPictures pictures_;
  QString subject_;  // of the newest page
  // Per page, what of it is in the store (Offset -1: nothing); the rest is
  // in memory.
  std::vector<THtmlPageStore::TEntry> stored_;
};

// The navigation bar of page `page` among `pageCount` pages (page 0 being the
// contents page): its lines, each followed by CR LF.
QString NavigationBar(int page, int pageCount, const QString& pageBaseName);

// "#RRGGBB" digits of a colour, red first, upper case.
QString ColorToHex(TColor color);
