// The example report as PDF, read back with poppler and qpdf.

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>

#include "common/PdfClients.h"
#include "e2e/BatchFixture.h"
#include "e2e/ExampleReport.h"
#include "e2e/PageTexts.h"

namespace {

class PdfReport : public TBatchFixture {};

TEST_F(PdfReport, ExampleReportReadByPopplerAndQpdf) {
  const QString index = CopyExample();
  const QString settings = Path(QStringLiteral("settings.xml"));
  testsupport::WriteFile(settings, SettingsXml({.ExportType = 1}));  // A4 portrait
  const testsupport::TRunResult run =
      Batch(Arguments(index) << QStringLiteral("--settings") << settings
                             << QStringLiteral("--description") << kExampleDescription
                             << QStringLiteral("--remove-content"));
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
  const QString pdf = QDir(OutputDir()).filePath(QStringLiteral("Dam.pdf"));
  EXPECT_FALSE(QFileInfo::exists(index))
      << "--remove-content removes the content directory after success";

  // A4 is 793.7 by 1122.52 pixels: 0.75 points each.
  const QMap<QString, QString> info = pdfclients::Info(pdf);
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("^([\\d.]+) x ([\\d.]+) pts"))
          .match(info.value(QStringLiteral("Page size")));
  ASSERT_TRUE(size.hasMatch()) << info.value(QStringLiteral("Page size")).toStdString();
  EXPECT_NEAR(size.captured(1).toDouble(), 793.7 * 0.75, 0.01);
  EXPECT_NEAR(size.captured(2).toDouble(), 1122.52 * 0.75, 0.01);

  const QStringList fonts = pdfclients::Fonts(pdf);
  ASSERT_FALSE(fonts.isEmpty());
  for (const QString& font : fonts) {
    const QStringList columns = font.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 6) << font.toStdString();
    EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes"))
        << "not embedded: " << font.toStdString();
  }

  // Every page carries the description at the top; every page after the
  // title page its number at the bottom.
  const std::vector<QStringList> pages = PageLines(pdfclients::Text(pdf));
  ASSERT_EQ(static_cast<int>(pages.size()), info.value(QStringLiteral("Pages")).toInt());
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    ASSERT_GE(pages[p].size(), 2);
    EXPECT_EQ(pages[p].first(), kExampleDescription);
    if (p > 0) {
      EXPECT_EQ(pages[p].last(), QString::number(p + 1));
    }
  }
  EXPECT_EQ(pages[0][1], QStringLiteral("VORLAN Report"));
  // Markers are read, not printed: the only "#" left are the example's two
  // that close no marker.
  const QString text = pdfclients::Text(pdf);
  EXPECT_EQ(text.count(QLatin1Char('#')), text.count(QStringLiteral("#Drain gravel")) +
                                              text.count(QStringLiteral("#Material properties")));
  for (const char* marker : {"^3", "_ref", "_x", "_yy", "_f"})
    EXPECT_FALSE(text.contains(QLatin1String(marker))) << marker;

  // The outline: one entry per chapter, pointing at the page where the
  // chapter's title stands under the header.
  const QJsonArray outline = pdfclients::Json(pdf).value(QStringLiteral("outlines")).toArray();
  const auto& chapters = ExampleChapters();
  ASSERT_EQ(outline.size(), static_cast<qsizetype>(chapters.size()));
  std::vector<int> chapterPage;
  for (size_t c = 0; c < chapters.size(); ++c) {
    SCOPED_TRACE(chapters[c].PdfTitle.toStdString());
    const QJsonObject entry = outline[static_cast<qsizetype>(c)].toObject();
    EXPECT_EQ(entry.value(QStringLiteral("title")).toString(), chapters[c].PdfTitle);
    const int page = entry.value(QStringLiteral("destpageposfrom1")).toInt();
    ASSERT_GE(page, 2);
    ASSERT_LE(page, static_cast<int>(pages.size()));
    EXPECT_EQ(pages[page - 1][1], chapters[c].PdfTitle);
    if (!chapters[c].BodyText.isEmpty()) {
      EXPECT_TRUE(pages[page - 1].join(QLatin1Char('\n')).contains(chapters[c].BodyText));
    }
    if (!chapterPage.empty()) {
      EXPECT_GT(page, chapterPage.back());
    }
    chapterPage.push_back(page);
  }
  ASSERT_EQ(chapterPage.size(), chapters.size());
  EXPECT_EQ(chapterPage.front(), 2) << "the PDF report has no contents page";

  // The long table: every body row once, in order, the header row repeated
  // at the top of each page it continues on.
  const int first = chapterPage[kDisplacementChapter];
  const int last = chapterPage[kDisplacementChapter + 1] - 1;
  EXPECT_GT(last, first) << "1,250 rows do not fit one page";
  const QRegularExpression bodyRow(QStringLiteral("^\\d+ -?\\d"));
  QStringList rows;
  for (int p = first; p <= last; ++p) {
    SCOPED_TRACE(p);
    EXPECT_TRUE(pages[p - 1].join(QLatin1Char('\n')).contains(QStringLiteral("Node x [m] y [m]")));
    for (const QString& line : pages[p - 1])
      if (bodyRow.match(line).hasMatch()) rows << line;
  }
  const QStringList expected = ExampleDisplacementRows();
  ASSERT_EQ(rows.size(), expected.size());
  const auto mismatch = std::mismatch(rows.begin(), rows.end(), expected.begin());
  EXPECT_TRUE(mismatch.first == rows.end())
      << "row " << (mismatch.first - rows.begin()) + 1 << " reads \""
      << mismatch.first->toStdString() << "\", not \"" << mismatch.second->toStdString() << '"';
}

}  // namespace

namespace {

// A cell that reaches past the paper's edge: the PDF keeps what fits, ends
// it with "…" and says so; RTF keeps every word for the word processor.
// The fonts a user picks by their Windows names are embedded as real faces:
// Tahoma (the default) as Wine's Tahoma, Arial and the others as their
// metric-compatible Liberation faces, never a wider stand-in.
TEST_F(PdfReport, TheDefaultAndTheWindowsFontsAreEmbeddedAsMetricCompatibleFaces) {
  const QString index = CopyExample();
  const struct {
    const char* Font;  // empty: the default
    const char* Face;
  } cases[] = {{"", "Tahoma"},
               {"Arial 10", "LiberationSans"},
               {"Times New Roman 10", "LiberationSerif"},
               {"Courier New 10", "LiberationMono"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Font);
    QStringList arguments = Arguments(index, QStringLiteral("Fonts"))
                            << QStringLiteral("--format") << QStringLiteral("pdf")
                            << QStringLiteral("--if-exists") << QStringLiteral("overwrite");
    if (*c.Font) arguments << QStringLiteral("--font") << QString::fromLatin1(c.Font);
    const testsupport::TRunResult run = Batch(arguments);
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
    const QStringList fonts = pdfclients::Fonts(Output(QStringLiteral("Fonts.pdf")));
    EXPECT_FALSE(fonts.filter(QLatin1String(c.Face)).isEmpty()) << fonts.join('\n').toStdString();
  }
}

TEST_F(PdfReport, ACellPastThePapersEdgeEndsWithAnEllipsisAndIsTold) {
  QStringList words;
  for (int i = 1; i <= 4000; ++i)
    words << QStringLiteral("remark%1").arg(i);
  const QString index = MakeContent(
      QStringLiteral("c"), {{QStringLiteral("Remarks"), QStringLiteral("tables/remarks.txt"),
                             TableFile({{QStringLiteral("Gauge"), QStringLiteral("Remark")},
                                        {QStringLiteral("G1"), words.join(QLatin1Char(' '))}})}});
  const testsupport::TRunResult pdf = Batch(Arguments(index, QStringLiteral("Long"))
                                            << QStringLiteral("--format") << QStringLiteral("pdf"));
  ASSERT_EQ(pdf.ExitCode, 0) << pdf.Stderr.toStdString();
  EXPECT_EQ(QString::fromUtf8(pdf.Stderr).trimmed(),
            QStringLiteral("reportgen-batch: warning: chapter 1 \"Remarks\": 1 cell reaches past "
                           "the paper's edge, cut there and ending with \"…\""));
  const QString text = pdfclients::Text(Output(QStringLiteral("Long.pdf")));
  EXPECT_TRUE(text.contains(QStringLiteral("remark1 "))) << "the cell's first lines are kept";
  EXPECT_TRUE(text.contains(QChar(0x2026))) << "the cut is shown";
  EXPECT_FALSE(text.contains(QStringLiteral("remark4000")));

  const testsupport::TRunResult rtf = Batch(Arguments(index, QStringLiteral("Long"))
                                            << QStringLiteral("--format") << QStringLiteral("rtf"));
  ASSERT_EQ(rtf.ExitCode, 0) << rtf.Stderr.toStdString();
  EXPECT_TRUE(rtf.Stderr.isEmpty()) << rtf.Stderr.toStdString();
  EXPECT_TRUE(testsupport::ReadFile(Output(QStringLiteral("Long.rtf"))).contains("remark4000"));
}

}  // namespace
