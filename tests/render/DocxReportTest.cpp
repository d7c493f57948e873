// The DOCX report of whole content directories, read back by python-docx:
// headings, tables and their cells, the repeated header rows, pictures in
// their own formats at the size the RTF report gives them, the page and the
// document's properties.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <map>

#include "render/EngineValues.h"
#include "render/ReportRun.h"

using testsupport::DataPath;
using testsupport::ReadFile;

namespace {

// What python-docx reads of a DOCX file (tests/data/render/docx-summary.py).
QJsonObject summaryOf(const QString& docx) {
  const testsupport::TRunResult run =
      testsupport::Run(QStringLiteral("/usr/bin/python3"),
                       {DataPath(QStringLiteral("render/docx-summary.py")), docx});
  EXPECT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
  return QJsonDocument::fromJson(run.Stdout).object();
}

// The widths the RTF report shows its pictures at, in EMU, in their order.
std::vector<double> rtfPictureWidths(const QByteArray& rtf) {
  std::vector<double> widths;
  const QRegularExpression picture(QStringLiteral(
      R"(\{\\pict\\(?:pngblip|wmetafile8|emfblip)\\picw(\d+)\\pich\d+((?:\\[a-z]+-?\d+)*))"));
  const QRegularExpression word(QStringLiteral(R"(\\([a-z]+)(-?\d+))"));
  auto it = picture.globalMatch(QString::fromLatin1(rtf));
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    double twips = m.captured(1).toDouble() * 15, scale = 100;
    auto words = word.globalMatch(m.captured(2));
    while (words.hasNext()) {
      const QRegularExpressionMatch w = words.next();
      if (w.captured(1) == QLatin1String("picwgoal")) twips = w.captured(2).toDouble();
      if (w.captured(1) == QLatin1String("picscalex")) scale = w.captured(2).toDouble();
    }
    widths.push_back(twips * scale / 100 * 635);
  }
  return widths;
}

class DocxReportTest : public ::testing::Test {
 protected:
  DocxReportTest() { SetDescriptionAndDejaVu(model, QStringLiteral("Dam <North> & \"South\"")); }
  TContentFixture fixture;
  TReportModel model;
};

TEST_F(DocxReportTest, PythonDocxReadsHeadingsTablesPicturesAndProperties) {
  const testsupport::TScopedEnvironment epoch("SOURCE_DATE_EPOCH", "1781582400");
  fixture.AddTable(
      QStringLiteral("gauges.txt"),
      {QStringLiteral("Gauge\tVolume\tState"), QStringLiteral("G1\t12 m^3#\tRGB 255, 0, 0"),
       QString::fromUtf8("a & b <c> \"d\"\tx\x01y\t\u03c4_f#")});
  fixture.AddFile(QStringLiteral("section.wmf"),
                  ReadFile(DataPath(QStringLiteral("metafiles/lo_drawing.wmf"))));
  fixture.AddFile(QStringLiteral("plot.emf"),
                  ReadFile(DataPath(QStringLiteral("metafiles/lo_drawing.emf"))));
  fixture.AddFile(QStringLiteral("pattern.png"),
                  ReadFile(DataPath(QStringLiteral("pictures/pattern.png"))));
  const QStringList titles = {QStringLiteral("Gauges & <levels>"), QStringLiteral("Section"),
                              QStringLiteral("Plot"), QStringLiteral("Pattern")};
  fixture.AddChapter(titles[0], QStringLiteral("gauges.txt"));
  fixture.AddChapter(titles[1], QStringLiteral("section.wmf"));
  fixture.AddChapter(titles[2], QStringLiteral("plot.emf"));
  fixture.AddChapter(titles[3], QStringLiteral("pattern.png"));

  const QString docx = MakeReport(fixture, model, etDOCX);
  ASSERT_TRUE(docx.endsWith(QLatin1String(".docx")));
  const QJsonObject summary = summaryOf(docx);

  QStringList headings;
  for (const QJsonValue& h : summary.value(QStringLiteral("headings")).toArray())
    headings << h.toString();
  EXPECT_EQ(headings, titles);

  const QJsonArray tables = summary.value(QStringLiteral("tables")).toArray();
  ASSERT_EQ(tables.size(), 1);
  const QJsonObject table = tables[0].toObject();
  EXPECT_TRUE(table.value(QStringLiteral("headerRepeats")).toBool());
  const QJsonArray rows = table.value(QStringLiteral("rows")).toArray();
  ASSERT_EQ(rows.size(), 3);
  const auto row = [&](int r) {
    QStringList cells;
    for (const QJsonValue& cell : rows[r].toArray())
      cells << cell.toString();
    return cells;
  };
  EXPECT_EQ(row(0), (QStringList{"Gauge", "Volume", "State"}));
  EXPECT_EQ(row(1), (QStringList{"G1", "12 m3", ""})) << "the colour is a swatch";
  EXPECT_EQ(row(2), (QStringList{"a & b <c> \"d\"", "xy", QString::fromUtf8("\u03c4f")}))
      << "specials kept, control characters left out";

  // A swatch, then each chapter's picture in its own format, as large as
  // the RTF report shows it.
  const std::vector<double> rtfWidths =
      rtfPictureWidths(ReadFile(MakeReport(fixture, model, etRTF)));
  const QJsonArray pictures = summary.value(QStringLiteral("pictures")).toArray();
  ASSERT_EQ(pictures.size(), 4);
  ASSERT_EQ(rtfWidths.size(), 4u);
  const char* types[] = {"image/png", "image/x-wmf", "image/x-emf", "image/png"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const QJsonObject p = pictures[i].toObject();
    EXPECT_EQ(p.value(QStringLiteral("type")).toString(), QLatin1String(types[i]));
    EXPECT_NEAR(p.value(QStringLiteral("width")).toDouble(), rtfWidths[i], 0.01 * rtfWidths[i]);
  }

  const TgtPageSettings page = EnginePage(model.PageSettings);
  const QJsonObject section = summary.value(QStringLiteral("section")).toObject();
  EXPECT_TRUE(section.value(QStringLiteral("landscape")).toBool());
  EXPECT_NEAR(section.value(QStringLiteral("width")).toDouble(), page.Width() * 9525, 9525);
  EXPECT_NEAR(section.value(QStringLiteral("height")).toDouble(), page.Height() * 9525, 9525);
  EXPECT_NEAR(section.value(QStringLiteral("left")).toDouble(), page.LeftMargin() * 9525, 9525);
  EXPECT_EQ(summary.value(QStringLiteral("header")).toString(), model.Description);
  EXPECT_EQ(summary.value(QStringLiteral("footerFields")).toArray(), QJsonArray{" PAGE "});
  EXPECT_EQ(summary.value(QStringLiteral("title")).toString(), model.Description);
  EXPECT_EQ(summary.value(QStringLiteral("created")).toString(),
            QStringLiteral("2026-06-16T04:00:00"));

  // The same content makes the same package, byte for byte.
  const QByteArray first = ReadFile(docx);
  EXPECT_EQ(ReadFile(MakeReport(fixture, model, etDOCX)), first);
}

// A table file in UTF-16 with what XML cannot carry: control characters
// and a lone surrogate, beside markup and XML's own specials. The package
// stays readable, specials are kept, control characters left out, and the
// surrogate becomes the replacement character.
TEST_F(DocxReportTest, TextsXmlCannotCarryLeaveTheDocumentReadable) {
  const QString rows = QStringLiteral("Name\tValue\r\n") +
                       QStringLiteral(
                           "a\x01"
                           "b\x1f]]>\t") +
                       QChar(0xD800) + QStringLiteral("x_1#&amp;\r\n");
  QByteArray utf16("\xFF\xFE");
  for (const QChar c : rows) {
    utf16 += static_cast<char>(c.unicode() & 0xFF);
    utf16 += static_cast<char>(c.unicode() >> 8);
  }
  fixture.AddFile(QStringLiteral("t.txt"), utf16);
  fixture.AddChapter(QStringLiteral("<![CDATA[ &"), QStringLiteral("t.txt"));
  const QJsonObject summary = summaryOf(MakeReport(fixture, model, etDOCX));
  EXPECT_EQ(summary.value(QStringLiteral("headings")).toArray(), QJsonArray{"<![CDATA[ &"});
  const QJsonArray rowsRead =
      summary.value(QStringLiteral("tables")).toArray()[0].toObject().value("rows").toArray();
  ASSERT_EQ(rowsRead.size(), 2);
  const QJsonArray cells = rowsRead[1].toArray();
  EXPECT_EQ(cells[0].toString(), QStringLiteral("ab]]>"));
  EXPECT_EQ(cells[1].toString(), QString(QChar(0xFFFD)) + QStringLiteral("x1&amp;"));
}

// A DOCX row costs what it was measured to: the size estimates of the DOCX
// and the RTF report of a large table stand to each other as the reports
// do, within a quarter (the estimate of the rows themselves, made from a
// sample of the file, is the same for both).
TEST_F(DocxReportTest, TheSizeEstimateCountsWhatADocxRowCosts) {
  QStringList rows = {QStringLiteral("Node\tx\ty\tu_x#\tu_y#\t|u|\tStress\tZone")};
  for (int i = 1; i <= 20000; ++i)
    rows << QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\tShell %8")
                .arg(i)
                .arg(i * 0.5, 0, 'f', 1)
                .arg(i % 97 * 0.25, 0, 'f', 2)
                .arg(i % 13 * -1.5, 0, 'f', 3)
                .arg(i % 7 * 0.125, 0, 'f', 3)
                .arg(i % 11 * 2.0, 0, 'f', 2)
                .arg(-1000.0 - i % 89, 0, 'f', 1)
                .arg(i % 3 ? QStringLiteral("US") : QStringLiteral("DS"));
  fixture.AddTable(QStringLiteral("nodes.txt"), rows);
  fixture.AddChapter(QStringLiteral("Nodes"), QStringLiteral("nodes.txt"));
  std::map<TExportType, std::pair<double, qint64>> made;  // estimate, size
  for (const TExportType type : {etRTF, etDOCX}) {
    TWorkControl work;
    model.ExportType = type;
    TGeneratorThread generator(model, work);
    const QString report = MakeReport(fixture, model, type, false, &generator);
    made[type] = {generator.EstimateSize(), QFileInfo(report).size()};
  }
  const double estimated = made[etDOCX].first / made[etRTF].first;
  const double written =
      static_cast<double>(made[etDOCX].second) / static_cast<double>(made[etRTF].second);
  EXPECT_NEAR(estimated / written, 1.0, 0.25)
      << estimated << " estimated, " << written << " written";
}

}  // namespace
