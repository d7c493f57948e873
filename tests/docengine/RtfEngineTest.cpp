// The RTF writer, read with a tokenizer of our own and compared with a
// reviewed golden file.

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TestPage.h"
#include "common/RtfTokens.h"

#include "common/TestSupport.h"
#include "docengine/DocumentError.h"
#include "docengine/RtfEngine.h"

namespace {

constexpr TgtColor kSilver = docengine::ColorOf(0xC0, 0xC0, 0xC0);

// Each test gets a fresh directory, path and engine. SetUp makes the common page and table
// settings, and a test that needs others changes them before StartDocument.
class RtfEngineTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // Built from dir, so dir has to stay declared above it. Members are destroyed in reverse order,
  // so the engine is gone before the directory is removed.
  QString file = dir.filePath(QStringLiteral("report.rtf"));
  TgtRTFEngine engine;

  void SetUp() override {
    engine.Preferences().ProcessAfterEachPage = true;
    ApplyTestPage(engine.Page(), {});
    engine.TableSettings().ColumnsFitContent = true;
    engine.TableSettings().CellPadding = {2, 5, 5, 5};
    // Lengths are in pixels, and the RTF gives 15 twips for each (1440 twips against 96 pixels to
    // the inch), so these 2 pixels become the \sb30 in the raw strings below.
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

  // A heading is closed with CloseParagraph like other text. Its level 0 comes out as
  // \outlinelevel0.
  void heading(const QString& text) {
    engine.OpenHeading(0);
    engine.WriteText(text);
    engine.CloseParagraph();
  }

  // Width and height are the caller's figures and are not read from the fixture, so a new fixture
  // needs its own numbers.
  static TgtPictureData picture(TgtPictureFormat format, const QString& fixture, int width,
                                int height, int scale) {
    return {format, testsupport::ReadFile(testsupport::DataPath(fixture)), width, height, scale};
  }

  // Tests call this after FinishDocument, when the whole report is expected in the file.
  QByteArray output() { return testsupport::ReadFile(file); }

  // The report as the generator writes it: header, empty footer, title page,
  // contents page, a chapter with a shaded table, a picture chapter.
  void writeReport() {
    engine.DocumentInfo().Title = QStringLiteral("Dam 7");
    engine.DocumentInfo().Creator = QStringLiteral("VORLAN Report Generator");
    // With three rows this makes rows 0 and 2 silver and row 1 white, and only row 0 bold.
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
    // Alignment and font are settings of the engine, not of a paragraph, so each is changed before
    // the text it is meant for and stays until the next change.
    engine.TextFormatting().ParagraphAlignment = haRight;
    engine.OpenHeaderBand();
    paragraph(QStringLiteral("Dam 7 – stability {draft}"));
    engine.CloseHeaderBand();
    engine.OpenFooterBand();
    paragraph(QString());
    engine.CloseFooterBand();

    engine.TextFormatting().ParagraphAlignment = haCenter;
    // A copy, so that size 24 stays with the title while chapterFont keeps 14 for the contents
    // paragraph and the first heading.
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

    heading(QStringLiteral("Loads on the wall"));
    // The body font stays set from here on, so the Plan heading is written in it too.
    engine.SetFont(bodyFont());
    engine.TextFormatting().ParagraphAlignment = haGeneral;
    // The list is kept because widths and alignments are filled in after the rows, while the table
    // is still open.
    TgtColumnList* columns = engine.OpenTable(3, 0, 40);
    const QStringList rows[] = {
        {QStringLiteral("Load"), QStringLiteral("Value"), QStringLiteral("Unit")},
        {QStringLiteral("Ελληνικά"), QStringLiteral("12.5"), QStringLiteral("m")},
        {QStringLiteral("日本語"), QStringLiteral("-3"), QStringLiteral("kN\\m")}};
    for (const QStringList& row : rows) {
      engine.BeginTableRow();
      for (int c = 0; c < 3; ++c)
        engine.WriteCellText(c, row[c]);
      // Only the second row has exactly "m" as its unit; "kN\m" does not match. Its cell is
      // written again as rich text, which gives the report its single superscript.
      if (row[2] == QLatin1String("m"))
        engine.WriteCellText(
            2, TgtRichText{{QStringLiteral("m")}, {QStringLiteral("3"), TgtScript::Superscript}});
    }
    for (int c = 0; c < 3; ++c) {
      (*columns)[c].Width = 120;
      (*columns)[c].Alignment = c == 1 ? haRight : haLeft;
    }
    engine.CloseTable();
    engine.StartNewPage();
    heading(QStringLiteral("Plan"));
    engine.InsertPicture(
        picture(TgtPictureFormat::Png, QStringLiteral("docengine/dot.png"), 4, 3, 150));
    engine.FinishDocument();
  }
};

}  // namespace

// An empty list means no differences. A change to writeReport therefore needs a new golden file,
// and may also move the counts in the next test.
TEST_F(RtfEngineTest, TheReportMatchesTheReviewedGoldenFile) {
  writeReport();
  EXPECT_EQ(testsupport::GoldenDifferences(file, QStringLiteral("docengine/report.rtf")),
            QStringList());
}

TEST_F(RtfEngineTest, TheDocumentIsBalancedAndCarriesItsText) {
  writeReport();
  const TRtfDocument rtf = ParseRtf(output());
  EXPECT_TRUE(rtf.Balanced);
  const QString text = rtf.VisibleText();
  // The backslash in the kN\m cell has to be escaped in the file and come back as one character in
  // the visible text.
  for (const char16_t* expected :
       {u"VORLAN Report", u"Loads on the wall", u"Ελληνικά", u"日本語", u"12.5", u"kN\\m", u"Plan"})
    EXPECT_TRUE(text.contains(QString::fromUtf16(expected)))
        << QString::fromUtf16(expected).toStdString();
  // Three StartNewPage calls separate the title, contents, chapter and picture pages. The two
  // outline levels are the two headings.
  EXPECT_EQ(rtf.Words("page").size(), 3u);
  EXPECT_EQ(rtf.Words("outlinelevel").size(), 2u);
  EXPECT_EQ(rtf.Words("super").size(), 1u);
  // Page as printed, text area below the header band.
  EXPECT_EQ(rtf.Words("paperw").at(0).Parameter, 11906);
  // The paper is rounded to whole twips: 1122.52 * 15 = 16837.8 gives 16838, and the width 793.7 *
  // 15 = 11905.5 gives 11906.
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

// Checks the font and colour tables together with the text that refers to them by index.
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
  // Written before the Greek font is set, so that Tahoma takes \f0 and DejaVu Serif \f1.
  paragraph(QStringLiteral("plain"));
  engine.SetFont(greek);
  paragraph(QStringLiteral("Ωμέγα é"));
  engine.FinishDocument();
  const QByteArray raw = output();
  // Tahoma has no character set or pitch of its own here, so it gets \fcharset1 and no \fprq,
  // while the Greek font shows both.
  EXPECT_TRUE(raw.contains("{\\f0\\fnil\\fcharset1 Tahoma;}")) << raw.constData();
  EXPECT_TRUE(raw.contains("{\\f1\\fnil\\fcharset161\\fprq2 DejaVu Serif;}"));
  EXPECT_TRUE(raw.contains("\\red200\\green10\\blue20;"));
  // Size 11 is written in half points as \fs22. Greek letters get "?" as fallback, but the
  // accented e, character 233, falls back to its base letter e. Colour 3 is the first one after
  // the fixed black and blue.
  EXPECT_TRUE(
      raw.contains("\\f1\\fs22\\cf3\\i\\ul \\u937?\\u956?\\u941?\\u947?\\u945? \\u233e\\par"));
  EXPECT_TRUE(ParseRtf(raw).Balanced);
}

// Headings, scripts, contents and pictures come only from the typed calls. Text that merely looks
// like a marker, such as #TOC# or +1+, has to reach the reader unchanged.
TEST_F(RtfEngineTest, HeadingsAndScriptsAreTypedAndOtherTextIsWrittenAsItIs) {
  engine.StartDocument();
  engine.OpenHeaderBand();
  paragraph(QStringLiteral("+1+Header #1"));
  engine.CloseHeaderBand();
  engine.OpenHeading(0);
  engine.WriteText(
      TgtRichText{{QStringLiteral("Wall E")}, {QStringLiteral("ref"), TgtScript::Subscript}});
  engine.CloseParagraph();
  engine.OpenParagraph();
  // The runs cover braces inside a superscript, which must be escaped, and an empty subscript,
  // which still leaves an empty \sub group.
  engine.WriteText(TgtRichText{{QStringLiteral("m")},
                               {QStringLiteral("{2}"), TgtScript::Superscript},
                               {QStringLiteral(" x")},
                               {QString(), TgtScript::Subscript}});
  engine.CloseParagraph();
  paragraph(QStringLiteral("#TOC#"));
  paragraph(QStringLiteral("#file=4,3,100,/tmp/x.png#"));
  engine.OpenTable(2, 0, 0);
  engine.BeginTableRow();
  engine.WriteCellText(0, TgtRichText{{QStringLiteral("x")},
                                      {QStringLiteral("1"), TgtScript::Subscript},
                                      {QStringLiteral("_2#")}});
  engine.WriteCellText(1, QStringLiteral("y^#"));
  engine.CloseTable();
  engine.FinishDocument();
  const QByteArray raw = output();
  EXPECT_TRUE(raw.contains("\\outlinelevel0 Wall E{\\sub ref}\\par")) << raw.constData();
  EXPECT_TRUE(raw.contains(" m{\\super \\{2\\}} x{\\sub }\\par"));
  EXPECT_TRUE(raw.contains(" x{\\sub 1}_2#\\cell"));
  EXPECT_TRUE(raw.contains(" y^#\\cell"));
  const TRtfDocument rtf = ParseRtf(raw);
  EXPECT_TRUE(rtf.Balanced);
  // The single level belongs to OpenHeading; the "+1+" in the header band adds none.
  EXPECT_EQ(rtf.Words("outlinelevel").size(), 1u);
  // No field and no picture means that the two marker paragraphs stayed plain text.
  EXPECT_FALSE(rtf.HasWord("field"));
  EXPECT_FALSE(rtf.HasWord("pict"));
  EXPECT_TRUE(raw.contains("{\\header\n\\pard\\plain\\ql\\sb30\\f0\\fs20\\cf1 +1+Header #1\\par"));
  for (const char* text : {"#TOC#", "#file=4,3,100,/tmp/x.png#"})
    EXPECT_TRUE(rtf.VisibleText().contains(QString::fromUtf8(text))) << text;
}

TEST_F(RtfEngineTest, TheContentsParagraphIsTheTocField) {
  engine.StartDocument();
  engine.OpenParagraph();
  engine.InsertContents(QStringLiteral("Haga clic aquí {F9}"));
  engine.CloseParagraph();
  engine.FinishDocument();
  // The prompt ends up inside the nested HYPERLINK field, so it is escaped like other text: the
  // accented i is character 237 with fallback i, and the braces get backslashes. Adjacent literals
  // join, so the digits split over two lines read \charrsid5206498.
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

TEST_F(RtfEngineTest, PicturesAreEmbeddedAsTheirFormatAtTheirScale) {
  // Start is the expected picture header and Offset the number of leading bytes that must not
  // appear in the hex data. The placeable metafile leaves out 22 bytes, the length of its
  // placeable header; the others are embedded whole.
  const struct {
    TgtPictureData Picture;
    QByteArray Start;
    qsizetype Offset;
  } cases[] = {
      {picture(TgtPictureFormat::Png, QStringLiteral("docengine/dot.png"), 4, 3, 150),
       "{\\pict\\pngblip\\picw4\\pich3\\picscalex150\\picscaley150\r", 0},
      {picture(TgtPictureFormat::PlaceableWmf, QStringLiteral("metafiles/lo_drawing.wmf"), 424, 272,
               80),
       "{\\pict\\wmetafile8\\picw424\\pich272\\picwgoal6360\\pichgoal4080\\picscalex80"
       "\\picscaley80\r",
       22},
      {picture(TgtPictureFormat::Emf, QStringLiteral("metafiles/libemf_gdi.emf"), 567, 378, 99),
       "{\\pict\\emfblip\\picw567\\pich378\\picscalex99\\picscaley99\\picwgoal8505\\pichgoal5670\r",
       0},
  };
  // The goal sizes are the unscaled pixels in twips, such as 424 * 15 = 6360 and 272 * 15 = 4080
  // for the WMF. The scale stands beside them and is not multiplied in.
  engine.StartDocument();
  for (const auto& c : cases)
    engine.InsertPicture(c.Picture);
  // A metafile without the placeable header is embedded from its first byte.
  TgtPictureData standard = cases[1].Picture;
  standard.Format = TgtPictureFormat::Wmf;
  // Dropping the 22 bytes by hand leaves the same metafile that the writer should embed for the
  // placeable one, which is what the last comparison checks.
  standard.Data = standard.Data.mid(22);
  engine.InsertPicture(standard);
  engine.FinishDocument();
  const QByteArray raw = output();
  for (const auto& c : cases) {
    // The data is matched as unbroken upper-case hex up to the closing brace, so line breaks or
    // extra bytes in it would fail the test.
    const QByteArray expected = c.Start + c.Picture.Data.mid(c.Offset).toHex().toUpper() + "}";
    EXPECT_TRUE(raw.contains("\\pard\\plain\\ql\\sb30" + expected)) << c.Start.constData();
  }
  const TRtfDocument rtf = ParseRtf(raw);
  EXPECT_TRUE(rtf.Balanced);
  // An assertion, because the next line indexes the fourth picture.
  ASSERT_EQ(rtf.PictureData().size(), 4u);
  EXPECT_EQ(rtf.PictureData()[3], rtf.PictureData()[1]);
}

TEST_F(RtfEngineTest, TablesBecomeRowsWithWidthsShadingAndBorders) {
  // Fill depends on the column and bold on the row, so the two can be told apart in the output.
  // One cell, the last, keeps only its bottom border.
  engine.SetOnCellDraw([](TgtCustomDocumentEngine&, int row, int column, TgtPen& pen,
                          TgtBrush& brush, TgtFont& font, TgtFrame& frame, TgtHAlignment&) {
    font.Bold = row == 0;
    brush.Color = column % 2 == 0 ? kSilver : docengine::kWhite;
    pen.Color = docengine::ColorOf(0, 0, 128);
    if (row == 1 && column == 1) frame = frBottom;
  });
  // Turned before StartDocument, and the paper width then becomes the portrait height, 16838
  // twips.
  engine.Page().SetOrientation(TgtOrientation::Landscape);
  engine.StartDocument();
  // The indent of 10 pixels moves the whole table: it gives \trleft 150 and is part of each
  // \cellx.
  TgtColumnList* columns = engine.OpenTable(2, 10, 0);
  engine.BeginTableRow();
  engine.WriteCellText(0, QStringLiteral("Name"));
  engine.WriteCellText(1, QStringLiteral("Colour"));
  engine.BeginTableRow();
  engine.WriteCellText(0, QStringLiteral("42"));
  TgtRasterImage square(16, 16);
  square.Fill(docengine::ColorOf(0, 128, 0));
  // The 16 pixel image is drawn at 16 pixels, so its goal size is 16 * 15 = 240 twips both ways.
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
  // \cellx is the right edge of a cell and not its width: 10 + 100 = 110 pixels, then 110 + 60 =
  // 170.
  EXPECT_EQ(cellx[0].Parameter, 110 * 15);
  EXPECT_EQ(cellx[1].Parameter, 170 * 15);
  EXPECT_EQ(rtf.Words("trleft").at(0).Parameter, 150);
  // Colour 3 is silver (1 black, 2 blue, then in order of use), navy the pen.
  EXPECT_TRUE(raw.contains("{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;"));
  // Cells follow row by row, so entries 0 and 2 are the first column of both rows and entry 1 is
  // the second column.
  const auto shading = rtf.Words("clcbpat");
  ASSERT_EQ(shading.size(), 4u);
  EXPECT_EQ(shading[0].Parameter, shading[2].Parameter);
  EXPECT_NE(shading[0].Parameter, shading[1].Parameter);
  // Four cells have a bottom border but only three a top one, because of the cell with frBottom.
  EXPECT_EQ(rtf.Words("clbrdrt").size(), 3u);
  EXPECT_EQ(rtf.Words("clbrdrb").size(), 4u);
  // The first column is haGeneral, which sets the number 42 to the right and the word Name to the
  // left.
  EXPECT_TRUE(raw.contains("\\intbl\\qr\\f0\\fs20\\cf1 42\\cell"));
  EXPECT_TRUE(raw.contains("\\intbl\\ql\\f0\\fs20\\cf1\\b Name\\cell"));
  EXPECT_TRUE(raw.contains("{\\pict\\pngblip\\picw16\\pich16\\picwgoal240\\pichgoal240\r"));
}

// The RTF must hold the title row once, marked \trhdr, so that the word processor repeats it on
// each page itself.
TEST_F(RtfEngineTest, ARepeatedTitleRowIsLeftToTheWordProcessor) {
  engine.TableSettings().ColumnTitleRow = true;
  engine.StartDocument();
  engine.OpenTable(1, 0, 0);
  for (int r = 0; r < 120; ++r) {
    engine.BeginTableRow();
    engine.WriteCellText(0, r == 0 ? QStringLiteral("Title") : QString::number(r));
  }
  engine.CloseTable();
  // The table has to cross pages in the engine's own layout; otherwise there would be no repeated
  // title to leave out and the counts below would prove nothing.
  ASSERT_GT(engine.CurrentPageNumber(), 2);
  engine.FinishDocument();
  const TRtfDocument rtf = ParseRtf(output());
  // Exactly the 120 rows that were written: page breaks in the layout add none.
  EXPECT_EQ(rtf.Words("trowd").size(), 120u);
  EXPECT_EQ(rtf.Words("trhdr").size(), 1u);
  EXPECT_EQ(rtf.VisibleText().count(QStringLiteral("Title")), 1);
}
