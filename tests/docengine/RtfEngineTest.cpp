// The RTF writer, read with a tokenizer of our own and compared with a
// reviewed golden file.

#include "RtfTokens.h"
#include "TestPage.h"

#include "common/TestSupport.h"
#include "docengine/RtfEngine.h"
#include "sharelib/Components/ReportError.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr TgtColor kSilver = docengine::ColorOf(0xC0, 0xC0, 0xC0);

// What the report generator's callback does with an outline marker and a
// superscript, enough to see the callback's answer land in the document.
QString outlineCallback(const QString& text) {
  QString rtf = text;
  if (rtf.startsWith(u'+')) {
    const qsizetype plus = rtf.indexOf(u'+', 1);
    rtf = QStringLiteral("\\outlinelevel%1 %2")
              .arg(rtf.mid(1, plus - 1), rtf.mid(plus + 1).chopped(1));
  }
  return rtf.replace(QStringLiteral("m^3#"), QStringLiteral("m{\\super 3}"));
}

class RtfEngineTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString file = dir.filePath(QStringLiteral("report.rtf"));
  QStringList callbackCalls;
  TgtRTFEngine engine{[this](const QString& text) {
    callbackCalls << text;
    return outlineCallback(text);
  }};

  void SetUp() override {
    engine.Preferences().ProcessAfterEachPage = true;
    ApplyTestPage(engine.Page(), {});
    engine.TableSettings().ColumnsFitContent = true;
    engine.TableSettings().CellPadding = {2, 5, 5, 5};
    engine.TextFormatting().SpaceBefore = 2;
    engine.SetFileName(file);
    engine.SetFont(bodyFont());
  }

  // The report's body font, as the golden file has it.
  static TgtFont bodyFont() {
    TgtFont font;
    font.Name = QStringLiteral("Tahoma");
    return font;
  }

  void paragraph(const QString& text) {
    engine.OpenParagraph();
    engine.WriteText(text);
    engine.CloseParagraph();
  }

  QByteArray output() { return testsupport::ReadFile(file); }

  // The report as the generator writes it: header, empty footer, title page,
  // contents page, a chapter with a shaded table, a picture chapter.
  void writeReport(const QString& picturePath) {
    engine.DocumentInfo().Title = QStringLiteral("Dam 7");
    engine.SetOnCellDraw([](TgtCustomDocumentEngine&, int row, int, TgtPen&, TgtBrush& brush,
                            TgtFont& font, TgtFrame&, TgtHAlignment&) {
      font.Bold = row == 0;
      brush.Color = row % 2 == 0 ? kSilver : docengine::kWhite;
    });
    TgtFont chapterFont;
    chapterFont.Name = QStringLiteral("Arial");
    chapterFont.Size = 14;
    chapterFont.Bold = true;
    engine.StartDocument();
    engine.TextFormatting().ParagraphAlignment = haRight;
    engine.OpenHeaderBand();
    paragraph(QStringLiteral("Dam 7 – stability {draft}"));
    engine.CloseHeaderBand();
    engine.OpenFooterBand();
    paragraph(QString());
    engine.CloseFooterBand();

    engine.TextFormatting().ParagraphAlignment = haCenter;
    TgtFont title = chapterFont;
    title.Size = 24;
    engine.SetFont(title);
    paragraph(QStringLiteral("VORLAN Report"));
    engine.StartNewPage();
    engine.TextFormatting().ParagraphAlignment = haLeft;
    engine.SetFont(chapterFont);
    engine.OpenParagraph();
    engine.InsertContents(QStringLiteral("Haga clic aquí y pulse F9"));
    engine.CloseParagraph();
    engine.StartNewPage();

    paragraph(QStringLiteral("+0+Loads on the wall#"));
    engine.SetFont(bodyFont());
    engine.TextFormatting().ParagraphAlignment = haGeneral;
    TgtColumnList* columns = engine.OpenTable(3, 0, 40);
    const QStringList rows[] = {
        {QStringLiteral("Load"), QStringLiteral("Value"), QStringLiteral("Unit")},
        {QStringLiteral("Ελληνικά"), QStringLiteral("12.5"), QStringLiteral("m^3#")},
        {QStringLiteral("日本語"), QStringLiteral("-3"), QStringLiteral("kN\\m")}};
    for (const QStringList& row : rows) {
      engine.BeginTableRow();
      for (int c = 0; c < 3; ++c)
        engine.WriteCellText(c, row[c]);
    }
    for (int c = 0; c < 3; ++c) {
      (*columns)[c].Width = 120;
      (*columns)[c].Alignment = c == 1 ? haRight : haLeft;
    }
    engine.CloseTable();
    engine.StartNewPage();
    paragraph(QStringLiteral("+0+Plan#"));
    paragraph(QStringLiteral("#file=4,3,150,%1#").arg(picturePath));
    engine.FinishDocument();
  }
};

}  // namespace

TEST_F(RtfEngineTest, TheReportMatchesTheReviewedGoldenFile) {
  writeReport(testsupport::DataPath(QStringLiteral("docengine/dot.png")));
  const QByteArray golden =
      testsupport::ReadFile(testsupport::DataPath(QStringLiteral("docengine/report.rtf")));
  const QByteArray actual = output();
  if (actual != golden) {
    const QString kept = QDir::temp().filePath(QStringLiteral("docengine-report.rtf"));
    testsupport::WriteFile(kept, actual);
    FAIL() << "differs from tests/data/docengine/report.rtf; the output is in "
           << kept.toStdString();
  }
}

TEST_F(RtfEngineTest, TheDocumentIsBalancedAndCarriesItsText) {
  writeReport(testsupport::DataPath(QStringLiteral("docengine/dot.png")));
  const TRtfDocument rtf = ParseRtf(output());
  EXPECT_TRUE(rtf.Balanced);
  const QString text = rtf.VisibleText();
  for (const char16_t* expected :
       {u"VORLAN Report", u"Loads on the wall", u"Ελληνικά", u"日本語", u"12.5", u"kN\\m", u"Plan"})
    EXPECT_TRUE(text.contains(QString::fromUtf16(expected)))
        << QString::fromUtf16(expected).toStdString();
  EXPECT_EQ(rtf.Words("page").size(), 3u);
  EXPECT_EQ(rtf.Words("outlinelevel").size(), 2u);
  EXPECT_EQ(rtf.Words("super").size(), 1u);
  // Page as printed, text area below the header band.
  EXPECT_EQ(rtf.Words("paperw").at(0).Parameter, 11906);
  EXPECT_EQ(rtf.Words("paperh").at(0).Parameter, 16838);
  EXPECT_EQ(rtf.Words("margl").at(0).Parameter, 1980);
  EXPECT_EQ(rtf.Words("margt").at(0).Parameter, (94 + 26) * 15);
  EXPECT_EQ(rtf.Words("headery").at(0).Parameter, 94 * 15);
  EXPECT_FALSE(rtf.HasWord("landscape"));
}

TEST_F(RtfEngineTest, CharactersWhoseFallbackWouldBeADigitReadBackExactly) {
  // Superscript and fullwidth digits and fractions decompose to digits.
  const QString text = QStringLiteral("m\u00B2 x\u00B3y \u00BD \uFF11\uFF12 \u2460 \u00E9t\u00E9");
  engine.StartDocument();
  paragraph(text);
  engine.FinishDocument();
  const TRtfDocument rtf = ParseRtf(output());
  EXPECT_TRUE(rtf.Balanced);
  EXPECT_TRUE(rtf.VisibleText().contains(text)) << rtf.VisibleText().toStdString();
}

TEST_F(RtfEngineTest, FontsCarryTheirCharacterSetAndColoursTheirIndex) {
  engine.StartDocument();
  TgtFont greek;
  greek.Name = QStringLiteral("DejaVu Serif");
  greek.Charset = 161;  // Greek
  greek.Pitch = TgtFontPitch::Variable;
  greek.Color = docengine::ColorOf(200, 10, 20);
  greek.Size = 11;
  greek.Italic = true;
  greek.Underline = true;
  paragraph(QStringLiteral("plain"));
  engine.SetFont(greek);
  paragraph(QStringLiteral("Ωμέγα é"));
  engine.FinishDocument();
  const QByteArray raw = output();
  EXPECT_TRUE(raw.contains("{\\f0\\fnil\\fcharset1 Tahoma;}")) << raw.constData();
  EXPECT_TRUE(raw.contains("{\\f1\\fnil\\fcharset161\\fprq2 DejaVu Serif;}"));
  EXPECT_TRUE(raw.contains("\\red200\\green10\\blue20;"));
  EXPECT_TRUE(
      raw.contains("\\f1\\fs22\\cf3\\i\\ul \\u937?\\u956?\\u941?\\u947?\\u945? \\u233e\\par"));
  EXPECT_TRUE(ParseRtf(raw).Balanced);
}

TEST_F(RtfEngineTest, OnlyTextsWithAHashPassThroughTheCallback) {
  const QString png = testsupport::DataPath(QStringLiteral("docengine/dot.png"));
  engine.StartDocument();
  engine.OpenHeaderBand();
  paragraph(QStringLiteral("Header #1"));
  engine.CloseHeaderBand();
  paragraph(QStringLiteral("no marker"));
  paragraph(QStringLiteral("+0+Title#"));
  engine.OpenParagraph();
  engine.InsertContents(QStringLiteral("caption"));
  engine.CloseParagraph();
  paragraph(QStringLiteral("#file=4,3,100,%1#").arg(png));
  engine.OpenTable(2, 0, 0);
  engine.BeginTableRow();
  engine.WriteCellText(0, QStringLiteral("x_1#"));
  engine.WriteCellText(1, QStringLiteral("y"));
  engine.CloseTable();
  engine.OpenTable(1, 0, 0);
  engine.BeginTableRow();
  engine.WriteCellText(0, QStringLiteral("no hash"));
  engine.CloseTable();
  engine.FinishDocument();
  ASSERT_EQ(callbackCalls.size(), 3);
  EXPECT_EQ(callbackCalls[0], QStringLiteral("+0+Title#"));
  EXPECT_TRUE(callbackCalls[1].startsWith(QStringLiteral("\\trowd")))
      << callbackCalls[1].toStdString();
  EXPECT_TRUE(callbackCalls[1].contains(QStringLiteral(" x_1#\\cell")));
  EXPECT_TRUE(callbackCalls[1].trimmed().endsWith(QStringLiteral("\\row")));
  EXPECT_EQ(callbackCalls[2], QStringLiteral("Header #1"));
  EXPECT_TRUE(output().contains("\\outlinelevel0 Title\\par"));
}

TEST_F(RtfEngineTest, TheContentsMarkerBecomesTheTocField) {
  engine.StartDocument();
  engine.OpenParagraph();
  engine.InsertContents(QStringLiteral("Haga clic aquí {F9}"));
  engine.CloseParagraph();
  engine.FinishDocument();
  const QByteArray expected =
      "\\par{\\field\\fldedit{\\*\\fldinst {\\rtlch\\fcs1 \\af1 \\ltrch\\fcs0 \\insrsid15927378  "
      "TOC "
      "\\\\o \"1-3\" \\\\h \\\\z \\\\u }}{\\fldrslt {\\field\\fldedit{\\*\\fldinst {\\rtlch\\fcs1 "
      "\\af1 "
      "\\ltrch\\fcs0\\cs17\\ul\\cf2\\lang1024\\langfe1024\\noproof\\insrsid15927378\\charrsid520649"
      "8"
      "  }{\\rtlch\\fcs1 \\af1 \\ltrch\\fcs0 \\lang1024\\langfe1024\\noproof\\insrsid15927378 "
      "HYPERLINK \\\\l \"Haga clic aqu\\u237i \\{F9\\}\"}}}}}\\par";
  EXPECT_TRUE(output().contains(expected)) << output().constData();
  EXPECT_TRUE(ParseRtf(output()).Balanced);
}

TEST_F(RtfEngineTest, PictureMarkersEmbedTheFileAsItsKind) {
  // The marker carries the path in upper case; on Linux the render engine
  // passes the real path, and the extension is recognised in any case.
  const QString png = dir.filePath(QStringLiteral("plot.png"));
  const QString wmf = dir.filePath(QStringLiteral("drawing.wmf"));
  const QString emf = dir.filePath(QStringLiteral("graph.EWMF"));
  QFile::copy(testsupport::DataPath(QStringLiteral("docengine/dot.png")), png);
  QFile::copy(testsupport::DataPath(QStringLiteral("metafiles/lo_drawing.wmf")), wmf);
  QFile::copy(testsupport::DataPath(QStringLiteral("metafiles/libemf_gdi.emf")), emf);
  const struct {
    QString Marker;
    QString File;
    QByteArray Start;
    qsizetype Offset;
  } cases[] = {
      {QStringLiteral("#file=4,3,150,%1#").arg(png), png,
       "{\\pict\\pngblip\\picw4\\pich3\\picscalex150\\picscaley150\r", 0},
      {QStringLiteral("#file=424,272,80,%1#").arg(wmf), wmf,
       "{\\pict\\wmetafile8\\picw424\\pich272\\picwgoal6360\\pichgoal4080\\picscalex80"
       "\\picscaley80\r",
       22},
      {QStringLiteral("#file=567,378,99,%1#").arg(emf), emf,
       "{\\pict\\emfblip\\picw567\\pich378\\picscalex99\\picscaley99\\picwgoal8505\\pichgoal5670\r",
       0},
  };
  engine.StartDocument();
  for (const auto& c : cases)
    paragraph(c.Marker);
  engine.FinishDocument();
  const QByteArray raw = output();
  for (const auto& c : cases) {
    const QByteArray expected =
        c.Start + testsupport::ReadFile(c.File).mid(c.Offset).toHex().toUpper() + "}";
    EXPECT_TRUE(raw.contains(expected)) << c.Marker.toStdString();
  }
  const TRtfDocument rtf = ParseRtf(raw);
  EXPECT_TRUE(rtf.Balanced);
  EXPECT_EQ(rtf.PictureData().size(), 3u);
  EXPECT_FALSE(rtf.VisibleText().contains(QStringLiteral("#file=")));
}

TEST_F(RtfEngineTest, AnUnreadablePictureIsNamedInTheError) {
  const QString missing = dir.filePath(QStringLiteral("MISSING.PNG"));
  testsupport::WriteFile(file, "earlier report");
  // On the last page: FinishDocument fails and the earlier file stays.
  engine.StartDocument();
  paragraph(QStringLiteral("#file=4,3,100,%1#").arg(missing));
  try {
    engine.FinishDocument();
    FAIL() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_TRUE(error.Message().contains(missing)) << error.what();
  }
  EXPECT_EQ(output(), QByteArray("earlier report"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

  // On a page completed before: the page fails, the document goes on with
  // what was written, less the picture.
  engine.StartDocument();
  paragraph(QStringLiteral("+0+Plan#"));
  paragraph(QStringLiteral("#file=4,3,100,%1#").arg(missing));
  EXPECT_THROW(engine.StartNewPage(), EInOutError);
  paragraph(QStringLiteral("Next chapter"));
  engine.FinishDocument();
  const TRtfDocument rtf = ParseRtf(output());
  EXPECT_TRUE(rtf.Balanced);
  EXPECT_TRUE(rtf.VisibleText().contains(QStringLiteral("Plan")));
  EXPECT_TRUE(rtf.VisibleText().contains(QStringLiteral("Next chapter")));
  EXPECT_FALSE(rtf.HasWord("pict"));
  EXPECT_EQ(rtf.Words("page").size(), 1u);
}

TEST_F(RtfEngineTest, APictureMarkerNamingAFifoFailsWithoutWaiting) {
  const QString fifo = dir.filePath(QStringLiteral("PLOT.EWMF"));
  ASSERT_TRUE(testsupport::MakeFifo(fifo));
  engine.StartDocument();
  paragraph(QStringLiteral("#file=4,3,100,%1#").arg(fifo));
  QString message;
  EXPECT_TRUE(testsupport::EndsWithoutAWriter(fifo, [&] {
    try {
      engine.FinishDocument();
    } catch (const EInOutError& error) {
      message = error.Message();
    }
  }));
  EXPECT_TRUE(message.contains(fifo)) << message.toStdString();
}

TEST_F(RtfEngineTest, TablesBecomeRowsWithWidthsShadingAndBorders) {
  engine.SetOnCellDraw([](TgtCustomDocumentEngine&, int row, int column, TgtPen& pen,
                          TgtBrush& brush, TgtFont& font, TgtFrame& frame, TgtHAlignment&) {
    font.Bold = row == 0;
    brush.Color = column % 2 == 0 ? kSilver : docengine::kWhite;
    pen.Color = docengine::ColorOf(0, 0, 128);
    if (row == 1 && column == 1) frame = frBottom;
  });
  engine.Page().SetOrientation(TgtOrientation::Landscape);
  engine.StartDocument();
  TgtColumnList* columns = engine.OpenTable(2, 10, 0);
  engine.BeginTableRow();
  engine.WriteCellText(0, QStringLiteral("Name"));
  engine.WriteCellText(1, QStringLiteral("Colour"));
  engine.BeginTableRow();
  engine.WriteCellText(0, QStringLiteral("42"));
  TgtRasterImage square(16, 16);
  square.Fill(docengine::ColorOf(0, 128, 0));
  engine.DrawCellImage(1, square, 16, 16);
  (*columns)[0].Width = 100;
  (*columns)[1].Width = 60;
  (*columns)[0].Alignment = haGeneral;
  engine.CloseTable();
  engine.FinishDocument();

  const QByteArray raw = output();
  const TRtfDocument rtf = ParseRtf(raw);
  EXPECT_TRUE(rtf.Balanced);
  EXPECT_TRUE(rtf.HasWord("landscape"));
  EXPECT_EQ(rtf.Words("paperw").at(0).Parameter, 16838);
  EXPECT_EQ(rtf.Words("trowd").size(), 2u);
  EXPECT_EQ(rtf.Words("row").size(), 2u);
  EXPECT_EQ(rtf.Words("cell").size(), 4u);
  const auto cellx = rtf.Words("cellx");
  ASSERT_EQ(cellx.size(), 4u);
  EXPECT_EQ(cellx[0].Parameter, 110 * 15);
  EXPECT_EQ(cellx[1].Parameter, 170 * 15);
  EXPECT_EQ(rtf.Words("trleft").at(0).Parameter, 150);
  // Colour 3 is silver (1 black, 2 blue, then in order of use), navy the pen.
  EXPECT_TRUE(raw.contains("{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;"));
  const auto shading = rtf.Words("clcbpat");
  ASSERT_EQ(shading.size(), 4u);
  EXPECT_EQ(shading[0].Parameter, shading[2].Parameter);
  EXPECT_NE(shading[0].Parameter, shading[1].Parameter);
  EXPECT_EQ(rtf.Words("clbrdrt").size(), 3u);
  EXPECT_EQ(rtf.Words("clbrdrb").size(), 4u);
  EXPECT_TRUE(raw.contains("\\intbl\\qr\\f0\\fs20\\cf1 42\\cell"));
  EXPECT_TRUE(raw.contains("\\intbl\\ql\\f0\\fs20\\cf1\\b Name\\cell"));
  EXPECT_TRUE(raw.contains("{\\pict\\pngblip\\picw16\\pich16\\picwgoal240\\pichgoal240\r"));
}

TEST_F(RtfEngineTest, ARepeatedTitleRowIsLeftToTheWordProcessor) {
  engine.TableSettings().ColumnTitleRow = true;
  engine.StartDocument();
  engine.OpenTable(1, 0, 0);
  for (int r = 0; r < 120; ++r) {
    engine.BeginTableRow();
    engine.WriteCellText(0, r == 0 ? QStringLiteral("Title") : QString::number(r));
  }
  engine.CloseTable();
  ASSERT_GT(engine.CurrentPageNumber(), 2);
  engine.FinishDocument();
  const TRtfDocument rtf = ParseRtf(output());
  EXPECT_EQ(rtf.Words("trowd").size(), 120u);
  EXPECT_EQ(rtf.Words("trhdr").size(), 1u);
  EXPECT_EQ(rtf.VisibleText().count(QStringLiteral("Title")), 1);
}
