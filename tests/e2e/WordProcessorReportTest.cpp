// The example report as RTF and as DOCX, opened by a real word processor:
// LibreOffice converts each to PDF once for the suite, and poppler reads what
// LibreOffice laid out. Either report is the PDF report plus a contents
// page, and the program breaks the pages itself, so every chapter must start
// one page later than in our own PDF of the same settings.

#include <QJsonArray>
#include <QRegularExpression>
#include <QSizeF>
#include <map>
#include <memory>

#include "common/OfficeClients.h"
#include "common/PdfClients.h"
#include "e2e/BatchFixture.h"
#include "e2e/ExampleReport.h"
#include "e2e/PageTexts.h"

namespace {

struct TConverted {
  TBatchWorkspace Workspace;
  int OurPages = 0;
  QSizeF OurPageSize, ConvertedPageSize;  // in points, as pdfinfo gives them
  std::vector<int> OurChapterPages;       // from our PDF's outline
  QString Converted;                      // LibreOffice's PDF of our report
  std::vector<QStringList> Pages;         // its text
  QString Error;
};

// pdfinfo's "841.89 x 595.275 pts (A4)".
QSizeF pageSize(const QString& pdf) {
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("([\\d.]+) x ([\\d.]+)"))
          .match(pdfclients::Info(pdf).value(QStringLiteral("Page size")));
  return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

bool pageHolds(const QStringList& page, const QString& text) {
  return page.join(QLatin1Char('\n')).contains(text);
}

std::string pageText(const std::vector<QStringList>& pages, int page) {
  return "page " + std::to_string(page) + ":\n" +
         pages[page - 1].join(QLatin1Char('\n')).left(600).toStdString();
}

// The page whose first line under the header is the title; 0: none.
int titlePage(const std::vector<QStringList>& pages, const QString& title) {
  for (size_t p = 0; p < pages.size(); ++p)
    if (pages[p].value(1) == title) return static_cast<int>(p) + 1;
  return 0;
}

// The format under test: "rtf" or "docx".
class WordProcessorReport : public ::testing::TestWithParam<const char*> {
 protected:
  static void TearDownTestSuite() { converted_.clear(); }

  // The example in the test settings (A4 landscape, DejaVu Sans 10), or in
  // another orientation and font, converted once for the suite.
  static const TConverted& Shared(const QString& orientation = QStringLiteral("landscape"),
                                  const QString& font = QStringLiteral("DejaVu Sans 10")) {
    const QString format = QString::fromLatin1(GetParam());
    std::unique_ptr<TConverted>& c =
        converted_[format + QLatin1Char('/') + orientation + QLatin1Char('/') + font];
    if (!c) {
      c = std::make_unique<TConverted>();
      try {
        convert(*c, format, orientation, font);
      } catch (const std::exception& e) {
        c->Error = QString::fromUtf8(e.what());
      }
    }
    EXPECT_TRUE(c->Error.isEmpty()) << c->Error.toStdString();
    return *c;
  }

 private:
  static void convert(TConverted& c, const QString& format, const QString& orientation,
                      const QString& font) {
    TBatchWorkspace& w = c.Workspace;
    const QString index = w.CopyExample();
    const QString settings = w.WriteSettings(QStringLiteral("settings.xml"), {.ExportType = 0});
    const QStringList common = w.Arguments(index)
                               << QStringLiteral("--settings") << settings
                               << QStringLiteral("--description") << kExampleDescription
                               << QStringLiteral("--orientation") << orientation
                               << QStringLiteral("--font") << font;
    const testsupport::TRunResult pdf = TBatchWorkspace::Batch(
        common + QStringList{QStringLiteral("--format"), QStringLiteral("pdf"),
                             QStringLiteral("--keep-content")});
    // RTF as the settings file chooses it, DOCX by --format.
    const testsupport::TRunResult report = TBatchWorkspace::Batch(
        format == QLatin1String("rtf") ? common
                                       : common + QStringList{QStringLiteral("--format"), format});
    if (pdf.ExitCode != 0 || report.ExitCode != 0)
      throw std::runtime_error("reportgen-batch failed: " + pdf.Stderr.toStdString() +
                               report.Stderr.toStdString());
    const QString reportFile = w.Output(QStringLiteral("Dam.") + format);
    if (QString::fromUtf8(report.Stdout).trimmed() != reportFile)
      throw std::runtime_error("the report is not " + reportFile.toStdString() + ": " +
                               report.Stdout.toStdString());

    const QString ours = w.Output(QStringLiteral("Dam.pdf"));
    c.OurPages = pdfclients::Info(ours).value(QStringLiteral("Pages")).toInt();
    c.OurPageSize = pageSize(ours);
    for (const QJsonValue& entry :
         pdfclients::Json(ours).value(QStringLiteral("outlines")).toArray())
      c.OurChapterPages.push_back(
          entry.toObject().value(QStringLiteral("destpageposfrom1")).toInt());
    if (c.OurChapterPages.size() != ExampleChapters().size())
      throw std::runtime_error("our PDF has no outline entry for every chapter");

    c.Converted = officeclients::ConvertToPdf(reportFile, w.Path(QStringLiteral("office")),
                                              w.Path(QStringLiteral("office-profile")));
    c.Pages = PageLines(pdfclients::Text(c.Converted));
    c.ConvertedPageSize = pageSize(c.Converted);
    if (c.Pages.size() < 2) throw std::runtime_error("LibreOffice made fewer than two pages");
  }

  static inline std::map<QString, std::unique_ptr<TConverted>> converted_;
};

// The title page, the header on every page, every chapter title with its
// sub- and superscripts set, every row of the long table with the header row
// on each of its pages, the colour cells and the PNG picture.
TEST_P(WordProcessorReport, ExampleReportOpensWithTitlesTablesAndPictures) {
  const auto& pages = Shared().Pages;
  const auto& chapters = ExampleChapters();
  EXPECT_TRUE(pageHolds(pages[0], QStringLiteral("VORLAN Report")));
  for (size_t p = 0; p < pages.size(); ++p)
    EXPECT_EQ(pages[p].value(0), kExampleDescription) << "the header on page " << p + 1;

  QStringList all;
  for (const QStringList& page : pages)
    all << page;
  for (const TExampleChapter& chapter : chapters)
    EXPECT_TRUE(all.contains(chapter.SetTitle)) << chapter.SetTitle.toStdString();
  const QString text = all.join(QLatin1Char('\n'));
  EXPECT_TRUE(text.contains(QString::fromUtf8("\u03b3 [kN/m3]")));
  EXPECT_TRUE(text.contains(QStringLiteral("Eref [MPa]")));
  EXPECT_FALSE(text.contains(QStringLiteral("E_ref#"))) << "markers are set, not shown";
  for (const QString& row : ExampleDisplacementRows())
    if (!text.contains(row.left(row.indexOf(QLatin1Char(' '), 8)))) {
      ADD_FAILURE() << "a row of the long table is missing: " << row.toStdString();
      break;
    }
  const int table = titlePage(pages, chapters[kDisplacementChapter].SetTitle);
  ASSERT_GT(table, 0);
  // On the table's first page and on the pages it goes on to.
  const QString header = QStringLiteral("Node x [m] y [m]");
  for (int p = table; p < table + 3; ++p)
    EXPECT_TRUE(pages[p - 1].join(QLatin1Char(' ')).contains(header)) << pageText(pages, p);

  const int loadCases = titlePage(pages, chapters[1].SetTitle);
  const int picture = titlePage(pages, chapters[5].SetTitle);
  ASSERT_GT(loadCases, 0);
  ASSERT_GT(picture, 0);
  int swatches = 0;
  bool png = false;
  for (const officeclients::TPdfImage& image : officeclients::Images(Shared().Converted)) {
    if (image.Page == loadCases && image.Width == 16 && image.Height == 16) ++swatches;
    if (image.Page == picture && image.Width == 794 && image.Height == 1123) png = true;
  }
  EXPECT_EQ(swatches, 6) << "the load cases' status colours";
  EXPECT_TRUE(png) << "the pore pressure picture on its chapter's page";
}

// The program scales pictures and breaks the pages itself; a word processor
// must show each metafile's texts under its chapter title, need no more
// pages, and start every chapter on the page after the one our PDF puts it
// on.
TEST_P(WordProcessorReport, PicturesAndTablesKeepThePagesTheProgramGaveThem) {
  const auto& pages = Shared().Pages;
  for (const int c : {2, 3}) {  // the WMF and the EMF chapter
    const TExampleChapter& chapter = ExampleChapters()[c];
    SCOPED_TRACE(chapter.SetTitle.toStdString());
    const int page = titlePage(pages, chapter.SetTitle);
    ASSERT_GT(page, 0);
    EXPECT_TRUE(pageHolds(pages[page - 1], chapter.BodyText)) << pageText(pages, page);
  }

  const auto& ours = Shared().OurChapterPages;
  const auto& chapters = ExampleChapters();
  EXPECT_EQ(static_cast<int>(pages.size()), Shared().OurPages + 1);
  for (size_t c = 0; c < chapters.size(); ++c) {
    SCOPED_TRACE(chapters[c].SetTitle.toStdString());
    const int page = ours[c] + 1;
    ASSERT_LE(page, static_cast<int>(pages.size()));
    EXPECT_EQ(pages[page - 1].value(1), chapters[c].SetTitle) << pageText(pages, page);
    if (!chapters[c].BodyText.isEmpty()) {
      EXPECT_TRUE(pageHolds(pages[page - 1], chapters[c].BodyText)) << pageText(pages, page);
    }
  }
}

// The contents page lists every chapter with the page it starts on, and every
// page's footer shows its number, as LibreOffice lays the report out without
// updating any field. In portrait, in the default font (which LibreOffice
// stands in for with a wider one), the pages of the long table end with
// little room below their rows, where the page break must still fit.
TEST_P(WordProcessorReport, TheContentsAndFootersNameThePagesInEitherOrientation) {
  for (const auto& [orientation, font] :
       {std::pair{QStringLiteral("landscape"), QStringLiteral("DejaVu Sans 10")},
        std::pair{QStringLiteral("portrait"), QStringLiteral("Tahoma 10")}}) {
    SCOPED_TRACE((orientation + QLatin1Char(' ') + font).toStdString());
    const TConverted& converted = Shared(orientation, font);
    EXPECT_NEAR(converted.ConvertedPageSize.width(), converted.OurPageSize.width(), 0.5);
    EXPECT_NEAR(converted.ConvertedPageSize.height(), converted.OurPageSize.height(), 0.5);
    const auto& pages = converted.Pages;
    ASSERT_EQ(static_cast<int>(pages.size()), converted.OurPages + 1);
    for (size_t p = 0; p < pages.size(); ++p)
      EXPECT_EQ(pages[p].value(pages[p].size() - 1), QString::number(p + 1))
          << pageText(pages, p + 1);
    const QString contents = pages[1].join(QLatin1Char('\n'));
    const auto& chapters = ExampleChapters();
    for (size_t c = 0; c < chapters.size(); ++c) {
      SCOPED_TRACE(chapters[c].SetTitle.toStdString());
      const int page = converted.OurChapterPages[c] + 1;
      EXPECT_EQ(pages[page - 1].value(1), chapters[c].SetTitle) << pageText(pages, page);
      const QRegularExpression entry(QRegularExpression::escape(chapters[c].SetTitle) +
                                     QStringLiteral("[ .]*\\.\\s*(\\d+)\\n"));
      EXPECT_EQ(entry.match(contents + QLatin1Char('\n')).captured(1).toInt(), page)
          << contents.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, WordProcessorReport, ::testing::Values("rtf", "docx"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
