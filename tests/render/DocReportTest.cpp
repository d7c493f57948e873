// The RTF and PDF report of whole content directories, read back with real
// clients: poppler and qpdf for PDF, LibreOffice for RTF.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "common/OfficeClients.h"
#include "common/PdfClients.h"
#include "docengine/PdfEngine.h"
#include "render/DocumentRenderEngine.h"
#include "render/EngineValues.h"
#include "render/ReportRun.h"
#include "sharelib/components/VorFormat.h"

using testsupport::DataPath;
using testsupport::ReadFile;

namespace {

class DocReportTest : public ::testing::Test {
 protected:
  DocReportTest() { SetDescriptionAndDejaVu(model, QStringLiteral("Dam <North>")); }
  TContentFixture fixture;
  TReportModel model;
};

// A table's alignment row plays no part in its font: with and without one,
// the same cells are drawn at the same size.
TEST_F(DocReportTest, TheAlignmentRowDoesNotShrinkTheTable) {
  QStringList tokens, header, row;
  for (int i = 0; i < 14; ++i) {
    tokens << QStringLiteral("$ALIGN_CENTER$");
    header << QStringLiteral("C%1").arg(i);
    row << QStringLiteral("%1.5").arg(i);
  }
  fixture.AddTable(QStringLiteral("aligned.txt"),
                   {tokens.join('\t'), header.join('\t'), row.join('\t')});
  fixture.AddTable(QStringLiteral("plain.txt"), {header.join('\t'), row.join('\t')});
  fixture.AddChapter(QStringLiteral("Aligned"), QStringLiteral("aligned.txt"));
  fixture.AddChapter(QStringLiteral("Plain"), QStringLiteral("plain.txt"));
  model.PageSettings.SetOrientation(poPortrait);
  const QString pdf = MakeReport(fixture, model, etPDF);
  double aligned = 0, unaligned = 0;
  for (const pdfclients::TWord& word : pdfclients::Words(pdf))
    if (word.Text == QStringLiteral("13.5"))
      (aligned == 0 ? aligned : unaligned) = word.YMax - word.YMin;
  ASSERT_GT(aligned, 0);
  EXPECT_DOUBLE_EQ(aligned, unaligned);
}

// A description too long for one line is cut with "…" in the page header,
// which never reaches the chapter title below it (RTF and PDF).
TEST_F(DocReportTest, ALongDescriptionStaysOnTheHeadersOneLine) {
  QStringList words;
  for (int i = 1; i <= 30; ++i)
    words << QStringLiteral("word%1").arg(i);
  model.Description = words.join(QLatin1Char(' '));  // some 210 characters
  model.PageSettings.SetOrientation(poPortrait);
  fixture.AddTable(QStringLiteral("t.txt"),
                   {QStringLiteral("Gauge\tValue"), QStringLiteral("G1\t2")});
  fixture.AddChapter(QStringLiteral("Gauges"), QStringLiteral("t.txt"));
  const QString pdf = MakeReport(fixture, model, etPDF);
  const std::vector<pdfclients::TWord> all = pdfclients::Words(pdf);
  int page = 0;
  for (const pdfclients::TWord& word : all)
    if (word.Text == QStringLiteral("Gauges")) page = word.Page;
  ASSERT_GT(page, 0);
  double headerTop = -1, headerBottom = 0, titleTop = 0;
  bool cut = false;
  for (const pdfclients::TWord& word : all) {
    if (word.Page != page) continue;
    if (word.Text.startsWith(QLatin1String("word"))) {
      if (headerTop < 0) headerTop = word.YMin;
      EXPECT_DOUBLE_EQ(word.YMin, headerTop) << word.Text.toStdString() << " on another line";
      headerBottom = std::max(headerBottom, word.YMax);
      EXPECT_NE(word.Text, QStringLiteral("word30"));
    }
    cut = cut || (word.Text.endsWith(QChar(0x2026)) && word.YMin == headerTop);
    if (word.Text == QStringLiteral("Gauges")) titleTop = word.YMin;
  }
  ASSERT_GT(headerTop, 0);
  EXPECT_TRUE(cut) << "the cut is shown";
  EXPECT_LT(headerBottom, titleTop);
  const QByteArray rtf = ReadFile(MakeReport(fixture, model, etRTF));
  EXPECT_TRUE(rtf.contains("word1 word2")) << "the header keeps its beginning";
  EXPECT_EQ(rtf.count("word30"), 2)
      << "cut in the header, whole in the document's properties and on the title page";
}

// Below the title, and smaller, the title page shows the whole description
// and the date the report was made. SOURCE_DATE_EPOCH gives that date, and
// with it the same content makes the same RTF byte for byte.
TEST_F(DocReportTest, TheTitlePageShowsTheDescriptionAndTheDate) {
  const testsupport::TScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1781582400");
  const QString date = QLocale().toString(QDate(2026, 6, 16), QLocale::LongFormat);
  QStringList words;
  for (int i = 1; i <= 30; ++i)
    words << QStringLiteral("word%1").arg(i);
  model.Description = words.join(QLatin1Char(' '));
  model.PageSettings.SetOrientation(poPortrait);
  fixture.AddTable(QStringLiteral("t.txt"), {QStringLiteral("Gauge\tValue")});
  fixture.AddChapter(QStringLiteral("Gauges"), QStringLiteral("t.txt"));

  const QString pdf = MakeReport(fixture, model, etPDF);
  const QString titlePage = pdfclients::PageTexts(pdf).value(0).simplified();
  EXPECT_TRUE(titlePage.contains(QStringLiteral("word30"))) << titlePage.toStdString();
  EXPECT_TRUE(titlePage.contains(date.simplified())) << titlePage.toStdString();
  double title = 0, description = 0, dateHeight = 0;
  for (const pdfclients::TWord& word : pdfclients::Words(pdf)) {
    if (word.Page != 1) continue;
    const double height = word.YMax - word.YMin;
    if (word.Text == QStringLiteral("VORLAN")) title = height;
    if (word.Text == QStringLiteral("word30")) description = height;
    if (word.Text.startsWith(QStringLiteral("2026"))) dateHeight = height;
  }
  EXPECT_GT(title, description);
  EXPECT_GT(description, dateHeight);
  EXPECT_GT(dateHeight, 0);
  EXPECT_TRUE(pdfclients::Info(pdf)
                  .value(QStringLiteral("CreationDate"))
                  .contains(QStringLiteral("Jun 16 04:00:00 2026")));

  const QByteArray rtf = ReadFile(MakeReport(fixture, model, etRTF));
  EXPECT_TRUE(rtf.contains("{\\creatim\\yr2026\\mo6\\dy16\\hr4\\min0}"));
  EXPECT_TRUE(rtf.contains(date.toUtf8()));
  EXPECT_EQ(ReadFile(MakeReport(fixture, model, etRTF)), rtf);
}

TEST_F(DocReportTest, PdfHasTitlePageOutlineHeaderAndPageNumbers) {
  fixture.AddTable(QStringLiteral("a.txt"), NumberedRows(3));
  // The markup of the titles and cells read as in the other formats,
  // cases that are no markup included.
  fixture.AddTable(QStringLiteral("b.txt"), {QStringLiteral("Unit\tm^3#/day\ta_1_2#"),
                                             QStringLiteral("x_i\tNo. #5 items\t_#E")});
  fixture.AddChapter(QStringLiteral("First table"), QStringLiteral("a.txt"));
  fixture.AddChapter(QStringLiteral("Second E_ref# x^2#"), QStringLiteral("b.txt"));
  const QString pdf = MakeReport(fixture, model, etPDF);
  ASSERT_EQ(pdfclients::Info(pdf).value(QStringLiteral("Pages")).toInt(), 3);
  const QStringList pages = pdfclients::PageTexts(pdf);
  ASSERT_EQ(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("VORLAN Report")));
  for (const char* text : {"Second Eref x2", "m3/day", "a_12", "x_i", "No. #5 items"})
    EXPECT_TRUE(pages[2].contains(QString::fromUtf8(text))) << text << pages[2].toStdString();
  for (const char* marker : {"_ref", "^", "_2", "_#"})
    EXPECT_FALSE(pages[2].contains(QString::fromUtf8(marker))) << marker;
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(pages[i].contains(QStringLiteral("Dam <North>"))) << i;
  EXPECT_TRUE(pages[1].contains(QRegularExpression(QStringLiteral("\\n\\s+2\\s*$"))))
      << pages[1].toStdString();
  const auto outline = pdfclients::Outline(pdf);
  ASSERT_EQ(outline.size(), 2u);
  EXPECT_EQ(outline[0].Title, QStringLiteral("First table"));
  EXPECT_EQ(outline[0].Page, 2);
  EXPECT_EQ(outline[1].Title, QString::fromUtf8("Second Eref x\u00B2"));
  EXPECT_EQ(outline[1].Page, 3);
  EXPECT_TRUE(pdfclients::Info(pdf)
                  .value(QStringLiteral("Page size"))
                  .startsWith(QStringLiteral("841.89 x 595.27")));  // A4 landscape
}

TEST_F(DocReportTest, LongPdfTablesRepeatTheirHeaderOnEveryPage) {
  fixture.AddTable(QStringLiteral("t.txt"), NumberedRows(1000));
  fixture.AddChapter(QStringLiteral("Long table"), QStringLiteral("t.txt"));
  double contentHeight = 0;
  TWorkControl work;
  TGeneratorThread generator(model, work);
  generator.OnProgress = [&contentHeight](TGeneratorThread& g) {
    contentHeight = dynamic_cast<TDocumentRenderEngine&>(*g.RenderEngine()).ContentHeight;
  };
  const QString pdf = MakeReport(fixture, model, etPDF, false, &generator);

  // The page breaks the program makes, from the row height and the title.
  TgtPDFEngine measure;
  const double rh =
      5 + measure.MeasureText(QStringLiteral("W"), EngineFont(model.ContentFont)).Height + 5;
  const TgtTextSize title =
      measure.MeasureText(QStringLiteral("Long table"), EngineFont(model.ChapterFont));
  const double usable = model.PageSettings.PageSize().Height - model.PageSettings.Margins().LeftPx -
                        model.PageSettings.Margins().RightPx;
  double posY = RoundHalfEven((title.Width / usable + 1.0) * title.Height) + rh + 2 * rh;
  std::vector<int> rowsPerPage{0};
  for (int r = 1; r <= 1000; ++r) {
    if (rh + posY > contentHeight) {
      rowsPerPage.push_back(0);
      posY = rh;
    }
    ++rowsPerPage.back();
    posY += rh;
  }
  RecordProperty("rh", QString::number(rh).toStdString());
  RecordProperty("ContentHeight", QString::number(contentHeight).toStdString());
  if (rh == 26 && std::abs(contentHeight - 534.7) < 1e-9) {
    EXPECT_EQ(rowsPerPage[1], 19);
  }

  ASSERT_EQ(pdfclients::Info(pdf).value(QStringLiteral("Pages")).toInt(),
            1 + static_cast<int>(rowsPerPage.size()));
  const QStringList pages = pdfclients::PageTexts(pdf);
  const QRegularExpression bodyRow(QStringLiteral("^\\s*\\d+\\s+Item \\d+\\s+[\\d.]+\\s*$"),
                                   QRegularExpression::MultilineOption);
  for (std::size_t p = 0; p < rowsPerPage.size(); ++p) {
    const QString& text = pages[static_cast<int>(p) + 1];
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Id\\s+Name\\s+Value")))) << p;
    EXPECT_EQ(text.count(bodyRow), rowsPerPage[p]) << "page " << p + 2;
    EXPECT_TRUE(text.contains(QString::number(p + 2))) << p;  // its own page number
  }
}

// The shading of a PDF page, sampled in the space between the first two
// columns at each body row's height; the table spans the text area of the
// landscape page and stops at its right margin.
TEST_F(DocReportTest, PdfRowsAreShadedAlternatelyAcrossTheTextArea) {
  fixture.AddTable(QStringLiteral("t.txt"), NumberedRows(6));
  fixture.AddChapter(QStringLiteral("Shaded"), QStringLiteral("t.txt"));
  model.TableSettings.Colors = ccAlternatingRows;
  model.TableSettings.Border = 0;
  const QString pdf = MakeReport(fixture, model, etPDF);
  // Word boxes in points; the page rendered at 96 dpi has the engine's pixels.
  const std::vector<pdfclients::TWord> words = pdfclients::Words(pdf);
  for (int row = 1; row <= 6; ++row) {
    // The id is the leftmost of the words that read as the row's number.
    const auto found = pdfclients::Find(words, QString::number(row), 2);
    ASSERT_FALSE(found.empty()) << row;
    const auto id = *std::min_element(found.begin(), found.end(),
                                      [](const auto& a, const auto& b) { return a.XMin < b.XMin; });
    const double x = (id.XMax + 3) / 0.75;  // just right of the id, inside its cell
    const double y = (id.YMin + id.YMax) / 2 / 0.75;
    EXPECT_EQ(pdfclients::Pixel(pdf, 2, static_cast<int>(x), static_cast<int>(y)),
              row % 2 == 0 ? 0xC0C0C0u : 0xFFFFFFu)
        << "row " << row;
    if (row == 2) {
      // A4 landscape with a right margin of 94 px: the text area ends at 1028.52.
      EXPECT_EQ(pdfclients::Pixel(pdf, 2, 1025, static_cast<int>(y)), 0xC0C0C0u);
      EXPECT_EQ(pdfclients::Pixel(pdf, 2, 1032, static_cast<int>(y)), 0xFFFFFFu);
    }
  }
}

// A PNG chapter is embedded with its own pixels, its transparency as a soft
// mask of the same size, by either PDF writer: nothing is flattened onto
// white or resampled.
TEST_F(DocReportTest, PdfPngChaptersKeepTheirPixelsAndTransparency) {
  fixture.AddFile(QStringLiteral("pic.png"),
                  ReadFile(DataPath(QStringLiteral("pictures/pattern.png"))));  // 64 x 48 RGBA
  fixture.AddChapter(QStringLiteral("Picture"), QStringLiteral("pic.png"));
  for (const char* writer : {"cairo", "direct"}) {
    SCOPED_TRACE(writer);
    qputenv("REPORTGEN_PDF_WRITER", writer);
    model.ProjectFileName = QStringLiteral("Dam-%1").arg(QLatin1String(writer));
    const QString pdf = MakeReport(fixture, model, etPDF);
    qunsetenv("REPORTGEN_PDF_WRITER");
    QStringList images;
    for (const officeclients::TPdfImage& image : officeclients::ImagesAndMasks(pdf))
      images << QStringLiteral("%1 %2 x %3").arg(image.Type).arg(image.Width).arg(image.Height);
    EXPECT_EQ(images,
              QStringList({QStringLiteral("image 64 x 48"), QStringLiteral("smask 64 x 48")}));
  }
}

// A metafile chapter stays a drawing in the engine's own PDF: the same text
// (Latin and CJK, read back by poppler), the same bitmaps and the same
// look as cairo's PDF gives it, not an image of it. A PNG chapter shown
// larger than its pixels is smoothed as cairo smooths it.
TEST_F(DocReportTest, PdfPictureChaptersLookAsCairoDrawsThemAndMetafilesKeepTheirText) {
  const QStringList metafiles = {QStringLiteral("lo_drawing.wmf"), QStringLiteral("libemf_gdi.emf"),
                                 QStringLiteral("inkscape_drawing.emf")};
  for (const QString& name : metafiles) {
    fixture.AddFile(name, ReadFile(DataPath(QStringLiteral("metafiles/") + name)));
    fixture.AddChapter(name, name);
  }
  fixture.AddFile(
      QStringLiteral("dam.wmf"),
      ReadFile(DataPath(QStringLiteral("../../examples/dam-report/pictures/cross_section.wmf"))));
  fixture.AddChapter(QStringLiteral("Cross-section"), QStringLiteral("dam.wmf"));
  fixture.AddFile(QStringLiteral("pic.png"),
                  ReadFile(DataPath(QStringLiteral("pictures/pattern.png"))));  // 64 x 48 RGBA
  fixture.AddChapter(QStringLiteral("Picture"), QStringLiteral("pic.png"));
  QMap<QString, QString> pdfs;
  for (const char* writer : {"cairo", "direct"}) {
    qputenv("REPORTGEN_PDF_WRITER", writer);
    model.ProjectFileName = QStringLiteral("Dam-%1").arg(QLatin1String(writer));
    pdfs[QLatin1String(writer)] = MakeReport(fixture, model, etPDF);
    qunsetenv("REPORTGEN_PDF_WRITER");
  }
  const QString& cairo = pdfs[QStringLiteral("cairo")];
  const QString& direct = pdfs[QStringLiteral("direct")];

  const QStringList cairoTexts = pdfclients::PageTexts(cairo);
  const QStringList directTexts = pdfclients::PageTexts(direct);
  ASSERT_EQ(directTexts.size(), cairoTexts.size());
  EXPECT_TRUE(directTexts.join(QString()).contains(QStringLiteral("日本語")));
  auto words = [](const QString& page) {
    return page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  };
  for (qsizetype page = 0; page < cairoTexts.size(); ++page)
    EXPECT_EQ(words(directTexts[page]), words(cairoTexts[page])) << "page " << page + 1;

  QStringList cairoImages, directImages;
  for (const officeclients::TPdfImage& image : officeclients::ImagesAndMasks(cairo))
    cairoImages << QStringLiteral("%1 %2 x %3").arg(image.Type).arg(image.Width).arg(image.Height);
  for (const officeclients::TPdfImage& image : officeclients::ImagesAndMasks(direct))
    directImages << QStringLiteral("%1 %2 x %3").arg(image.Type).arg(image.Width).arg(image.Height);
  EXPECT_EQ(directImages, cairoImages);

  // Pixels that differ by more than anti-aliasing, and not beside a pixel
  // that differs less (the edge of a glyph placed a fraction of a pixel
  // elsewhere).
  for (int page = 2; page <= static_cast<int>(cairoTexts.size()); ++page) {
    const pdfclients::TPageImage a = pdfclients::Render(cairo, page);
    const pdfclients::TPageImage b = pdfclients::Render(direct, page);
    ASSERT_EQ(a.Width, b.Width);
    ASSERT_EQ(a.Height, b.Height);
    auto far = [](std::uint32_t p, std::uint32_t q) {
      for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((p >> shift) & 0xFF) -
                     static_cast<int>((q >> shift) & 0xFF)) > 96)
          return true;
      return false;
    };
    int differing = 0;
    for (int y = 1; y + 1 < a.Height; ++y)
      for (int x = 1; x + 1 < a.Width; ++x) {
        bool alone = true;
        for (int dy = -1; dy <= 1 && alone; ++dy)
          for (int dx = -1; dx <= 1 && alone; ++dx)
            alone = far(a.Pixel(x + dx, y + dy), b.Pixel(x + dx, y + dy));
        differing += alone ? 1 : 0;
      }
    EXPECT_LT(differing, 50) << "page " << page;
  }
}

TEST_F(DocReportTest, RtfCarriesOutlineLevelsContentsFieldAndPictures) {
  fixture.AddTable(QStringLiteral("t.txt"), {QStringLiteral("Name\tm^3#"), QStringLiteral("a\t1")});
  fixture.AddFile(QStringLiteral("pic.png"),
                  ReadFile(DataPath(QStringLiteral("metafiles/sources/pattern.png"))));
  fixture.AddFile(QStringLiteral("plot.wmf"),
                  ReadFile(DataPath(QStringLiteral("metafiles/lo_drawing.wmf"))));
  fixture.AddFile(QStringLiteral("plot.emf"),
                  ReadFile(DataPath(QStringLiteral("metafiles/libemf_gdi.emf"))));
  fixture.AddChapter(QStringLiteral("Wall E_ref#"), QStringLiteral("t.txt"));
  fixture.AddChapter(QStringLiteral("Picture"), QStringLiteral("pic.png"));
  fixture.AddChapter(QStringLiteral("Drawing"), QStringLiteral("plot.wmf"));
  fixture.AddChapter(QStringLiteral("Plot"), QStringLiteral("plot.emf"));
  const QString rtfFile = MakeReport(fixture, model, etRTF);
  const QByteArray rtf = ReadFile(rtfFile);
  EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
  EXPECT_TRUE(rtf.contains("\\outlinelevel0 {\\*\\bkmkstart _Toc1}Wall E{\\sub ref}"));
  EXPECT_TRUE(rtf.contains("m{\\super 3}"));
  EXPECT_TRUE(rtf.contains("{\\*\\fldinst  TOC \\\\o \"1-3\" \\\\h \\\\z \\\\u }"));
  EXPECT_TRUE(rtf.contains("HYPERLINK \\\\l \"_Toc1\""));
  EXPECT_TRUE(rtf.contains("{\\*\\bkmkstart _Toc1}Wall E{\\sub ref}{\\*\\bkmkend _Toc1}"));
  EXPECT_TRUE(rtf.contains("{\\pict\\pngblip\\picw"));
  EXPECT_TRUE(rtf.contains("{\\pict\\wmetafile8\\picw"));
  EXPECT_TRUE(rtf.contains("{\\pict\\emfblip\\picw"));
  // The pictures are embedded as they are; no copy is left beside them.
  EXPECT_TRUE(rtf.contains(
      ReadFile(DataPath(QStringLiteral("metafiles/libemf_gdi.emf"))).toHex().toUpper()));
  EXPECT_EQ(QDir(fixture.ContentDir()).entryList(QDir::Files).size(), 5);

  // LibreOffice reads it: the titles, the table and the pictures come through.
  const QString pdf = officeclients::ConvertToPdf(rtfFile, fixture.Root() + QStringLiteral("/lo"),
                                                  fixture.Root() + QStringLiteral("/profile"));
  const QString text = pdfclients::Text(pdf);
  for (const char* expected :
       {"VORLAN Report", "Wall Eref", "Picture", "Drawing", "Plot", "Dam <North>"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  EXPECT_GE(officeclients::Images(pdf).size(), 1u);
}

// The RTF report's contents list every chapter with the page our layout
// gave it, and its footers number the pages: LibreOffice, which does not
// update the contents on opening, shows each chapter on the page the
// contents name, the contents themselves running over two pages.
TEST_F(DocReportTest, TheRtfContentsNameThePagesTheWordProcessorShows) {
  model.PageSettings.SetOrientation(poPortrait);
  fixture.AddTable(QStringLiteral("short.txt"), NumberedRows(2));
  fixture.AddTable(QStringLiteral("long.txt"), NumberedRows(150));
  constexpr int kChapters = 70;
  for (int i = 1; i <= kChapters; ++i)
    fixture.AddChapter(QStringLiteral("Gauge group %1").arg(i),
                       i % 20 == 5 ? QStringLiteral("long.txt") : QStringLiteral("short.txt"));
  const QString rtf = MakeReport(fixture, model, etRTF);
  const QString pdf = officeclients::ConvertToPdf(rtf, fixture.Root() + QStringLiteral("/lo"),
                                                  fixture.Root() + QStringLiteral("/profile"));
  const QStringList pages = pdfclients::PageTexts(pdf);
  ASSERT_GT(pages.size(), kChapters + 3);

  static const QRegularExpression entry(QStringLiteral("^(Gauge group \\d+)[ .]*\\.\\s*(\\d+)$"));
  QMap<QString, int> listed;  // title -> page the contents name
  QMap<QString, int> shown;   // title -> page LibreOffice shows it on
  QSet<int> contentsPages;
  for (int p = 0; p < pages.size(); ++p) {
    const QStringList lines = pages[p].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
      const QString text = line.trimmed();
      if (const QRegularExpressionMatch m = entry.match(text); m.hasMatch()) {
        listed[m.captured(1)] = m.captured(2).toInt();
        contentsPages.insert(p + 1);
      } else if (text.startsWith(QStringLiteral("Gauge group"))) {
        shown[text] = p + 1;
      }
    }
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last().trimmed(), QString::number(p + 1)) << "the footer of page " << p + 1;
  }
  EXPECT_EQ(contentsPages, (QSet<int>{2, 3}));
  ASSERT_EQ(listed.size(), kChapters);
  EXPECT_EQ(listed, shown);
}

}  // namespace
