// The RTF and PDF report of whole content directories, read back with real
// clients: poppler and qpdf for PDF, LibreOffice for RTF.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "docengine/PdfEngine.h"
#include "render/EngineValues.h"
#include "render/RenderEngine.h"
#include "render/ReportRun.h"
#include "sharelib/Components/VorFormat.h"

using testsupport::DataPath;
using testsupport::ReadFile;

namespace {

QString tool(const char* name) {
  return QString::fromLatin1(name);
}

testsupport::TRunResult runTool(const QString& program, const QStringList& arguments,
                                int timeoutMs = 120000) {
  return testsupport::Run(program, arguments, timeoutMs);
}

int pdfPages(const QString& pdf) {
  const auto info = runTool(tool("pdfinfo"), {pdf});
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.Stdout));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of each page, as pdftotext lays it out.
QStringList pdfPageTexts(const QString& pdf) {
  QStringList pages =
      QString::fromUtf8(
          runTool(tool("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).Stdout)
          .split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

struct TOutlineEntry {
  QString Title;
  int Page = 0;
};

// The document outline with the page number each entry points at.
std::vector<TOutlineEntry> pdfOutline(const QString& pdf) {
  const QJsonObject json =
      QJsonDocument::fromJson(runTool(tool("qpdf"), {QStringLiteral("--json"), pdf}).Stdout)
          .object();
  std::vector<TOutlineEntry> entries;
  for (const QJsonValue& value : json[QStringLiteral("outlines")].toArray()) {
    const QJsonObject o = value.toObject();
    entries.push_back(
        {o[QStringLiteral("title")].toString(), o[QStringLiteral("destpageposfrom1")].toInt()});
  }
  return entries;
}

class DocReportTest : public ::testing::Test {
 protected:
  DocReportTest() {
    model.Description = QStringLiteral("Dam <North>");
    TFont font;
    font.Name = QStringLiteral("DejaVu Sans");
    font.Size = 10;
    model.SetMainFont(font);
  }
  TContentFixture fixture;
  TReportModel model;
};

TEST_F(DocReportTest, PdfHasTitlePageOutlineHeaderAndPageNumbers) {
  fixture.AddTable(QStringLiteral("a.txt"), NumberedRows(3));
  fixture.AddTable(QStringLiteral("b.txt"), NumberedRows(3));
  fixture.AddChapter(QStringLiteral("First table"), QStringLiteral("a.txt"));
  fixture.AddChapter(QStringLiteral("Second E_ref#"), QStringLiteral("b.txt"));
  const QString pdf = MakeReport(fixture, model, etPDF);
  ASSERT_EQ(pdfPages(pdf), 3);
  const QStringList pages = pdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 3);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("VORLAN Report")));
  EXPECT_TRUE(pages[2].contains(QStringLiteral("Second E_ref#")));  // no markup in PDF
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(pages[i].contains(QStringLiteral("Dam <North>"))) << i;
  EXPECT_TRUE(pages[1].contains(QRegularExpression(QStringLiteral("\\n\\s+2\\s*$"))))
      << pages[1].toStdString();
  const auto outline = pdfOutline(pdf);
  ASSERT_EQ(outline.size(), 2u);
  EXPECT_EQ(outline[0].Title, QStringLiteral("First table"));
  EXPECT_EQ(outline[0].Page, 2);
  EXPECT_EQ(outline[1].Page, 3);
  const QString info = QString::fromUtf8(runTool(tool("pdfinfo"), {pdf}).Stdout);
  EXPECT_TRUE(info.contains(QStringLiteral("Page size:       841.89 x 595.27")));  // A4 landscape
}

TEST_F(DocReportTest, LongPdfTablesRepeatTheirHeaderOnEveryPage) {
  fixture.AddTable(QStringLiteral("t.txt"), NumberedRows(1000));
  fixture.AddChapter(QStringLiteral("Long table"), QStringLiteral("t.txt"));
  double contentHeight = 0;
  TGeneratorThread generator(model);
  generator.OnProgress = [&contentHeight](TGeneratorThread& g) {
    contentHeight = g.RenderEngine()->ContentHeight;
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

  ASSERT_EQ(pdfPages(pdf), 1 + static_cast<int>(rowsPerPage.size()));
  const QStringList pages = pdfPageTexts(pdf);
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
// columns at each body row's height.
TEST_F(DocReportTest, PdfRowsAreShadedAlternately) {
  fixture.AddTable(QStringLiteral("t.txt"), NumberedRows(6));
  fixture.AddChapter(QStringLiteral("Shaded"), QStringLiteral("t.txt"));
  model.TableSettings.Colors = ccAlternatingRows;
  model.TableSettings.Border = 0;
  const QString pdf = MakeReport(fixture, model, etPDF);
  // Word boxes (in points = pixels at 72 dpi) of the first two columns.
  const QString bbox =
      QString::fromUtf8(runTool(tool("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                                    QStringLiteral("2"), QStringLiteral("-l"),
                                                    QStringLiteral("2"), pdf, QStringLiteral("-")})
                            .Stdout);
  const QRegularExpression word(QStringLiteral(
      "xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)<"));
  std::map<QString, std::array<double, 4>> boxes;
  for (auto it = word.globalMatch(bbox); it.hasNext();) {
    const auto m = it.next();
    boxes.emplace(m.captured(5),
                  std::array<double, 4>{m.captured(1).toDouble(), m.captured(2).toDouble(),
                                        m.captured(3).toDouble(), m.captured(4).toDouble()});
  }
  const QByteArray ppm = runTool(tool("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"),
                                                    QStringLiteral("-f"), QStringLiteral("2"),
                                                    QStringLiteral("-l"), QStringLiteral("2"), pdf})
                             .Stdout;
  // P6 header: "P6\n<w> <h>\n255\n".
  const QList<QByteArray> header = ppm.left(64).split('\n');
  ASSERT_GE(header.size(), 3);
  const int width = header[1].split(' ')[0].toInt();
  const qsizetype dataStart = header[0].size() + header[1].size() + header[2].size() + 3;
  const auto pixel = [&](double x, double y) {
    const qsizetype at =
        dataStart + (static_cast<qsizetype>(y) * width + static_cast<qsizetype>(x)) * 3;
    return (static_cast<quint8>(ppm[at]) << 16) | (static_cast<quint8>(ppm[at + 1]) << 8) |
           static_cast<quint8>(ppm[at + 2]);
  };
  for (int row = 1; row <= 6; ++row) {
    const QString id = QString::number(row);
    ASSERT_TRUE(boxes.count(id)) << row;
    const auto& idBox = boxes[id];
    const double x = idBox[2] + 3;  // just right of the id, inside its cell
    const double y = (idBox[1] + idBox[3]) / 2;
    EXPECT_EQ(pixel(x, y), row % 2 == 0 ? 0xC0C0C0 : 0xFFFFFF) << "row " << row;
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
  EXPECT_TRUE(rtf.contains("\\outlinelevel0 Wall E{\\sub ref}"));
  EXPECT_TRUE(rtf.contains("m{\\super 3}"));
  EXPECT_TRUE(
      rtf.contains("\\par{\\field\\fldedit{\\*\\fldinst {\\rtlch\\fcs1 \\af1 \\ltrch\\fcs0 "
                   "\\insrsid15927378  TOC "
                   "\\\\o \"1-3\" \\\\h \\\\z \\\\u }}"));
  EXPECT_TRUE(rtf.contains("HYPERLINK \\\\l \"Click here and press F9 key for TOC\"}}}}}\\par"));
  EXPECT_TRUE(rtf.contains("{\\pict\\pngblip\\picw"));
  EXPECT_TRUE(rtf.contains("{\\pict\\wmetafile8\\picw"));
  EXPECT_TRUE(rtf.contains("{\\pict\\emfblip\\picw"));
  // The pictures are embedded as they are; no copy is left beside them.
  EXPECT_TRUE(rtf.contains(
      ReadFile(DataPath(QStringLiteral("metafiles/libemf_gdi.emf"))).toHex().toUpper()));
  EXPECT_EQ(QDir(fixture.ContentDir()).entryList(QDir::Files).size(), 5);

  // LibreOffice reads it: the titles, the table and the pictures come through.
  const QString out = fixture.Root() + QStringLiteral("/lo");
  const auto converted = runTool(tool("soffice"),
                                 {QStringLiteral("-env:UserInstallation=file://") + fixture.Root() +
                                      QStringLiteral("/profile"),
                                  QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                  QStringLiteral("pdf"), QStringLiteral("--outdir"), out, rtfFile},
                                 180000);
  ASSERT_EQ(converted.ExitCode, 0) << converted.Stderr.toStdString();
  const QString pdf = out + QStringLiteral("/Dam.pdf");
  const QString text = pdfPageTexts(pdf).join(QLatin1Char('\f'));
  for (const char* expected :
       {"VORLAN Report", "Wall Eref", "Picture", "Drawing", "Plot", "Dam <North>"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  const QString images =
      QString::fromUtf8(runTool(tool("pdfimages"), {QStringLiteral("-list"), pdf}).Stdout);
  EXPECT_GE(images.count(QLatin1Char('\n')) - 2, 1) << images.toStdString();
}

}  // namespace
