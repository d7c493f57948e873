/*
 * Builds an HTML report as a folder: an index.html with the contents, and numbered pages, pictures
 * and a style sheet in a content folder beside it. Pages and stored_ run in parallel, with the
 * index page at 0 and the report's pages from 1. Adding a page moves the text of the one before
 * into the page store, so that little more than the current page stays in memory. SetFileName must
 * come before the first page, because the other paths derive from it. Finish writes everything
 * out; the navigation bars wait until then, as they need the final page count.
 */
#include "render/HTMLEngine.h"

#include <QFileInfo>
#include <QStringBuilder>
#include <QUrl>

#include "content/TableData.h"
#include "content/WorkControl.h"
#include "render/HtmlEntities.h"
#include "render/HtmlPageFinisher.h"
#include "render/Markup.h"
#include "settings/Models.h"
#include "settings/Screen.h"
#include "sharelib/components/VorFormat.h"
#include "sharelib/translate/Translate.h"

namespace {

const QString kPageBaseName = QStringLiteral("index");
const QString kContentFolder = QStringLiteral("content/");
// The size of a part of a page stored or written at once (UTF-16 code units
// in memory, bytes in the store).
constexpr qsizetype kPagePiece = qsizetype{4} << 20;

// Directory part of a path, with its trailing delimiter.
QString directoryOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  // A path without a slash gives an empty string, so names appended to it stay relative to the
  // current directory.
  return slash < 0 ? QString() : path.left(slash + 1);
}

QString fileNameOf(const QString& path) {
  // Without a slash lastIndexOf gives -1, so mid starts at 0 and returns the whole name.
  return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The text converted for a page: entities first, then sub/superscripts.
QString htmlText(const QString& text) {
  const QString encoded = EncodeEntities(text);
  // Text without a "#" skips the conversion and is returned as encoded.
  return encoded.contains(QLatin1Char('#')) ? ConvertSubSupHtml(encoded) : encoded;
}

// A CSS string: quoted, so that any font name stays one value.
QString cssString(const QString& text) {
  QString quoted = text;
  // Backslashes are doubled before the quotes are escaped; the other way round, the backslash put
  // before a quote would be doubled too and the quote would end the string.
  quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  quoted.replace(QLatin1Char('"'), QStringLiteral("\\\""));
  // A raw line break is not allowed inside a CSS string, so breaks become blanks.
  quoted.replace(QLatin1Char('\n'), QLatin1Char(' '));
  quoted.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The most pixels wide a page shows a picture: less where the window is
// narrower.
int pictureWidth() {
  // A screen 1920 pixels wide gives 1728.
  return static_cast<int>(RoundHalfEven(0.9 * ScreenWidth()));
}

// The untranslated caption "Content" selects the index, one folder up from the numbered pages, and
// page is then ignored. Otherwise page 3 with base name "report" links to "report3.html".
QString navigationLink(const QString& caption, int page, const QString& pageBaseName) {
  const QString target = caption == QLatin1String("Content")
                             ? QStringLiteral("../index.html")
                             : pageBaseName + QString::number(page) + QStringLiteral(".html");
  return QStringLiteral("<A HREF=\"") + target + QStringLiteral("\">") + caption +
         QStringLiteral("</A>\n\r");
}

}  // namespace

// Links up to eleven pages around the current one. pageCount includes the index page, so 21 means
// pages 1 to 20. Near either end the window is stretched to the other side to keep its length.
QString NavigationBar(int page, int pageCount, const QString& pageBaseName) {
  const int last = pageCount - 1;
  // Of pages 1 to 20, page 3 starts with the window 1 to 8, and hi becomes 8 + 6 - 3 = 11. Page 18
  // starts with 13 to 20, and first becomes 13 + 21 - 18 - 6 = 10. Both then show eleven numbers.
  int first = std::max(page - 5, 1);
  int hi = std::min(page + 5, last);
  if (first == 1)
    hi = std::min(last, hi + 6 - page);
  else if (hi == last)
    first = std::max(first + pageCount - page - 6, 1);

  QStringList lines{QStringLiteral("<DIV>"),
                    navigationLink(QStringLiteral("Content"), 0, pageBaseName)};
  // Page 1 has nothing before it, so it gets no First and Previous; the last page likewise goes
  // without Next and Last.
  if (page > 1) {
    lines << navigationLink(TranslateText(QStringLiteral("First")), 1, pageBaseName)
          << navigationLink(TranslateText(QStringLiteral("Previous")), page - 1, pageBaseName);
  }
  for (int p = first; p <= hi; ++p)
    lines << (p == page ? QString::number(p) : navigationLink(QString::number(p), p, pageBaseName));
  if (page < last) {
    lines << navigationLink(TranslateText(QStringLiteral("Next")), page + 1, pageBaseName)
          << navigationLink(TranslateText(QStringLiteral("Last")), last, pageBaseName);
  }
  lines << QStringLiteral("</DIV>");
  QString bar;
  for (const QString& line : lines)
    bar += line + QStringLiteral("\r\n");
  return bar;
}

// Six upper-case digits without a "#", each channel padded to two: red 255, green 128, blue 0
// gives "FF8000".
QString ColorToHex(TColor color) {
  return QStringLiteral("%1%2%3")
      .arg(RedOf(color), 2, 16, QLatin1Char('0'))
      .arg(GreenOf(color), 2, 16, QLatin1Char('0'))
      .arg(BlueOf(color), 2, 16, QLatin1Char('0'))
      .toUpper();
}

THTMLEngine::THTMLEngine(const TReportModel& model, TWorkControl& work)
    : model_(model), work_(work), pictures_(work, pictureWidth()) {
  // The index page takes slot 0 in both lists, so a page's number is its index in Pages as well as
  // in stored_.
  Pages.push_back(std::make_unique<THtmlPage>(this));
  stored_.push_back({});
  // The plain pointer stays valid as Pages grows, since the vector moves the owning pointers and
  // not the pages.
  IndexPage = Pages.front().get();
}

THTMLEngine::~THTMLEngine() = default;

// "out/r.html" gives "out/index.html" and "out/content/report.css"; pageFileName then yields
// "out/content/r1.html" for page 1.
void THTMLEngine::SetFileName(const QString& fileName) {
  FileName = fileName;
  StyleSheetFile = directoryOf(fileName) + kContentFolder + QStringLiteral("report.css");
  IndexPage->FileName = directoryOf(fileName) + QStringLiteral("index.html");
}

QString THTMLEngine::pageFileName(int number) const {
  return directoryOf(FileName) + kContentFolder + QFileInfo(FileName).completeBaseName() +
         QString::number(number) + QStringLiteral(".html");
}

QString THTMLEngine::headerLine() const {
  return QStringLiteral("<p class=\"header\"> ") + EncodeEntities(Description) +
         QStringLiteral(" </p>");
}

void THTMLEngine::storeCurrentPage() {
  // The index page collects entries until Finish and therefore stays in memory.
  if (!CurrentPage || CurrentPage == IndexPage) return;
  const int number = static_cast<int>(Pages.size()) - 1;  // the current page is the newest
  if (!store_) store_ = std::make_unique<THtmlPageStore>(directoryOf(StyleSheetFile));
  // Appends to what the page already has in the store, so a large page may come here several times
  // before the next one begins.
  store_->Append(stored_[number], CurrentPage->Text());
  CurrentPage->Clear();
}

int THTMLEngine::addPage(const QStringList& lines) {
  // Has to run before the new page is pushed, because storeCurrentPage takes the last entry of
  // Pages for the current page.
  storeCurrentPage();
  auto page = std::make_unique<THtmlPage>(this);
  const int number = static_cast<int>(Pages.size());
  page->FileName = pageFileName(number);
  for (const QString& line : lines)
    page->Add(line);
  // Taken before the move below, which leaves the local pointer empty.
  CurrentPage = page.get();
  Pages.push_back(std::move(page));
  stored_.push_back({});
  return number;
}

QStringList THTMLEngine::headLines(const QString& subject, const QString& styleSheet) const {
  // The project file name stands in for a missing description; if both are empty, the title is the
  // subject alone, without the dash.
  const QString report = OneLine(Description.isEmpty() ? model_.ProjectFileName : Description);
  const QString title = report.isEmpty() ? subject : report + QStringLiteral(" \u2013 ") + subject;
  return {QStringLiteral("<HEAD>"),
          QStringLiteral("<title>") + EncodeEntities(title) + QStringLiteral("</title>"),
          QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"") + styleSheet +
              QStringLiteral("\" />"),
          QStringLiteral("</HEAD>")};
}

int THTMLEngine::NewPage(const QString& subject) {
  // Remembered so that ContinuationPage can open a further page under the same subject.
  subject_ = subject;
  return addPage(headLines(subject_, fileNameOf(StyleSheetFile))
                 << QStringLiteral("<BODY>") << headerLine() << QStringLiteral("<br/>"));
}

int THTMLEngine::ContinuationPage() {
  return NewPage(subject_);
}

int THTMLEngine::TitlePage(const QString& title, const QStringList& below) {
  subject_ = title;
  QStringList lines = headLines(title, fileNameOf(StyleSheetFile));
  lines << QStringLiteral("<BODY>") << headerLine() << QStringLiteral("<H1>")
        << EncodeEntities(title) << QStringLiteral("</H1>");
  for (const QString& line : below)
    lines << QStringLiteral("<p> ") + EncodeEntities(line) + QStringLiteral(" </p>");
  lines << QStringLiteral("</BODY>");
  return addPage(lines);
}

void THTMLEngine::StartIndex() {
  // The contents page lies one folder above the others.
  for (const QString& line :
       headLines(QStringLiteral("Report Content"), kContentFolder + fileNameOf(StyleSheetFile)))
    IndexPage->Add(line);
  IndexPage->Add(QStringLiteral("<BODY>"));
  IndexPage->Add(headerLine());
  IndexPage->Add(QStringLiteral("<br><br>"));
  IndexPage->Add(QStringLiteral("<p class=\"chapter\"> Report Content </p>"));
  IndexPage->Add(QStringLiteral("<br><br>"));
}

// Links to the current page and shows the newest page number, so it belongs after the call that
// adds the page and before the next one.
void THTMLEngine::AddContentsEntry(const QString& title) {
  const QString target = CurrentPage ? fileNameOf(CurrentPage->FileName) : QString();
  IndexPage->Add(QStringLiteral("<A HREF=\"") + kContentFolder + target +
                 QStringLiteral("\" class=\"content\">") + htmlText(title) +
                 QStringLiteral(" ....... ") + QString::number(Pages.size() - 1) +
                 QStringLiteral("</A><sub>&nbsp</sub><br> "));
}

// An align given by the caller wins for cells. Otherwise header cells are centred, numbers go
// right and other text left. A cell holding just "X" gets no attribute and so takes the centring
// of its cell's style class.
void THTMLEngine::Paragraph(const QString& text, TParagraphKind kind, const QString& align) {
  static const QString chapter = QStringLiteral("class=\"chapter\"");
  static const QString center = QStringLiteral("align=\"center\"");
  static const QString right = QStringLiteral("align=\"right\"");
  static const QString left = QStringLiteral("align=\"left\"");
  QString attribute;
  if (kind == pkChapter) {
    attribute = chapter;
  } else if (kind == pkCell || kind == pkHeaderCell) {
    if (!align.isEmpty())
      attribute = QStringLiteral("align=\"") % align % QLatin1Char('"');
    else if (kind == pkHeaderCell)
      attribute = center;
    else if (IsNumber(text))
      attribute = right;
    else if (text != QLatin1String("X"))
      attribute = left;
  }
  if (!CurrentPage) return;
  // The placeholder goes in unconverted, because writePage later looks for exactly that text to
  // put the navigation bar in its place.
  CurrentPage->Add(QStringLiteral("<p ") % attribute % QStringLiteral("> ") %
                   (kind == pkPlaceholder ? text : htmlText(text)) % QStringLiteral(" </p>"));
}

bool THTMLEngine::Picture(const QString& fileName, bool isMetafile) {
  // The picture is placed in the folder of the style sheet and the pages, so its bare name serves
  // as the link.
  const QString name = pictures_.Place(fileName, isMetafile, directoryOf(StyleSheetFile));
  if (name.isEmpty()) return false;
  // The file name as a link (a "#" or blank in it must not cut the address)
  // and as text.
  const QString source = QString::fromLatin1(QUrl::toPercentEncoding(name, "!$&'()*+,;=:@-._~"));
  // A quote in the name would end the alt attribute early, so it is replaced as well.
  QString alt = EncodeEntities(name);
  alt.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
  AddLine(QStringLiteral("<img src=\"") + source + QStringLiteral("\" class=\"resize\" alt=\"") +
          alt + QStringLiteral("\" />"));
  AddLine(QStringLiteral("<br/>"));
  return true;
}

void THTMLEngine::AddLine(const QString& line) {
  if (!CurrentPage) return;
  CurrentPage->Add(line);
  // A page of a very wide table goes to the store in parts, so that memory
  // stays that of a part, whatever the page's size.
  if (CurrentPage->TextSize() > kPagePiece) storeCurrentPage();
}

void THTMLEngine::StartTable() {
  // Both counters start at -1, so the first StartRow gives row 0, which StartCell treats as the
  // header row.
  ColumnIndex = -1;
  RowIndex = -1;
  AddLine(QStringLiteral("<TABLE border = \"%1\">").arg(Border));
}

int THTMLEngine::StartRow() {
  ++RowIndex;
  AddLine(QStringLiteral("<TR>"));
  return RowIndex;
}

// Picks the cell's style class from its position; a cell is shaded when its row or its column is
// even and that alternation is switched on.
int THTMLEngine::StartCell() {
  ++ColumnIndex;
  const bool rowEven = AltRows && RowIndex % 2 == 0;
  const bool columnEven = AltColumns && ColumnIndex % 2 == 0;
  const bool shaded = AltRows || AltColumns;
  const bool header = RowIndex == 0;
  static const QString cells[] = {
      QStringLiteral("<TD class=\"tabhead\">"), QStringLiteral("<TD class=\"tabcell\">"),
      QStringLiteral("<TD class=\"hodd\">"),    QStringLiteral("<TD class=\"odd\">"),
      QStringLiteral("<TD class=\"heven\">"),   QStringLiteral("<TD class=\"even\">")};
  int kind = 0;  // plain
  if (shaded) kind = 1;
  if (rowEven || columnEven) kind = 2;
  // The table holds header and body variants in pairs. With AltRows alone, row 0 gives 2 * 2 + 0 =
  // 4, "heven"; row 1 gives 1 * 2 + 1 = 3, "odd"; row 2 gives 5, "even".
  AddLine(cells[kind * 2 + (header ? 0 : 1)]);
  return ColumnIndex;
}

void THTMLEngine::EndCell() {
  AddLine(QStringLiteral("</TD>"));
}

void THTMLEngine::EndRow() {
  AddLine(QStringLiteral("</TR>"));
  // Each row counts its cells from 0 again; without this, column shading would drift from row to
  // row.
  ColumnIndex = -1;
}

void THTMLEngine::EndTable() {
  AddLine(QStringLiteral("</TABLE>"));
  RowIndex = -1;
}

void THTMLEngine::writePage(int number) {
  // PageCount must be final here, as it sets the Last link and the range of numbers.
  const QByteArray bar =
      NavigationBar(number, PageCount(), QFileInfo(FileName).completeBaseName()).toUtf8();
  // The placeholder paragraph becomes the bar at the top of the page.
  THtmlPageFinisher finisher(kNavigationPlaceholder.toUtf8(), bar);
  const THtmlPageStore::TEntry& entry = stored_[number];
  SaveTextFile(Pages[number]->FileName, true, [&](const TTextSink& write) {
    // Stored text is read back in parts of 4 MiB, so an entry of 10 MiB takes three rounds; a
    // negative Offset skips the store altogether.
    for (qint64 at = 0; entry.Offset >= 0 && at < entry.Length; at += kPagePiece) {
      // A stop while the pages are written abandons the report.
      if (!work_.ProcessPendingEventsNow()) throw EWorkStopped();
      write(finisher.Add(store_->Get(entry, at, kPagePiece)));
    }
    // The part that never went to the store follows last: for the newest page this may be its
    // whole text.
    write(finisher.Add(Pages[number]->Text()));
    write(finisher.Finish());
  });
}

void THTMLEngine::addStyleClass(const QString& name, const TFont& font, const QString& align) {
  const TFont& header = model_.HeaderFont;
  StyleSheet << QStringLiteral(".%1 {font-family: %2;").arg(name, cssString(header.Name));
  StyleSheet << QStringLiteral("font-size: %1pt; color: #%2;")
                    .arg(FontPixelHeight(header.Size))
                    .arg(ColorToHex(font.Color));
  StyleSheet << QStringLiteral("text-align: %1;").arg(align);
  if (font.Bold()) StyleSheet << QStringLiteral("font-weight: bolder;");
  if (font.Italic()) StyleSheet << QStringLiteral("font-style: italic; ");
  // White for odd and light grey for even matches the classes StartCell hands out.
  if (name == QLatin1String("hodd") || name == QLatin1String("odd"))
    StyleSheet << QStringLiteral("background:white;");
  if (name == QLatin1String("heven") || name == QLatin1String("even"))
    StyleSheet << QStringLiteral("background:lightgrey;");
  static const QStringList tableClasses = {QStringLiteral("tabhead"), QStringLiteral("tabcell"),
                                           QStringLiteral("odd"),     QStringLiteral("even"),
                                           QStringLiteral("hodd"),    QStringLiteral("heven")};
  if (tableClasses.contains(name))
    StyleSheet << QStringLiteral("white-space:nowrap;") << QStringLiteral("border-color: black");
  StyleSheet << QStringLiteral("}");
}

// Appends to StyleSheet, so it is meant to run once per report. AltRows and AltColumns must still
// be as they were when the cells were written; otherwise cells may name classes that are not
// defined.
void THTMLEngine::buildStyleSheet() {
  const bool shaded = AltRows || AltColumns;
  StyleSheet << QStringLiteral("body {") << QStringLiteral("font-family: sans-serif;}");
  addStyleClass(QStringLiteral("content"), model_.ContentFont, QStringLiteral("left"));
  addStyleClass(QStringLiteral("header"), model_.HeaderFont, QStringLiteral("right"));
  addStyleClass(QStringLiteral("chapter"), model_.ChapterFont, QStringLiteral("left"));
  addStyleClass(QStringLiteral("tabhead"), model_.ContentFont, QStringLiteral("center"));
  if (shaded) {
    addStyleClass(QStringLiteral("hodd"), model_.ContentFont, QStringLiteral("center"));
    addStyleClass(QStringLiteral("heven"), model_.ContentFont, QStringLiteral("center"));
  }
  addStyleClass(QStringLiteral("tabcell"), model_.MainFont, QStringLiteral("center"));
  if (shaded) {
    addStyleClass(QStringLiteral("odd"), model_.MainFont, QStringLiteral("center"));
    addStyleClass(QStringLiteral("even"), model_.MainFont, QStringLiteral("center"));
  }
  // The class Picture gives its images: as wide as pictureWidth but no wider than the surrounding
  // element, with the height following in proportion.
  StyleSheet << QStringLiteral(".resize {width: %1px; max-width: 100%; height: auto;}")
                    .arg(pictureWidth());
  StyleSheet << QStringLiteral("TABLE {border-color: black;\tborder-collapse: collapse;}");
}

void THTMLEngine::Finish() {
  // Without a file name there is no place to write to, so nothing is saved.
  if (FileName.isEmpty()) return;
  IndexPage->Add(QStringLiteral("</BODY>"));
  IndexPage->Save();
  buildStyleSheet();
  QByteArray css;
  for (const QString& line : StyleSheet)
    css += line.toLocal8Bit() + "\r\n";
  SaveTextFile(StyleSheetFile, css, false);
  // Starts at 1, since the index page is already saved and gets no navigation bar.
  for (int n = 1; n < PageCount(); ++n) {
    // A stop while the pages are written abandons the report (EWorkStopped).
    if (!work_.ProcessPendingEventsNow()) throw EWorkStopped();
    CurrentPage = Pages[n].get();
    writePage(n);
  }
}
