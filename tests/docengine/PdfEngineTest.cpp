// The PDF writer, read back with poppler and qpdf.

#include <gtest/gtest.h>
#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

#include "TestPage.h"
#include "common/PdfClients.h"

#include "common/TestSupport.h"
#include "docengine/DocumentError.h"
#include "docengine/PdfEngine.h"

namespace {

// Writes small reports with TgtPDFEngine into a temporary folder and checks the finished files
// through the pdfclients helpers. The fixture selects the writer through the environment before
// its engine is constructed, sets up the page and offers short helpers for paragraphs and bands.
// The tests read a document back only after FinishDocument. Expected positions come from the
// engine's own page geometry and MeasureText, both in pixels. Word boxes are in points, so pixels
// are scaled by 72 / 96 = 0.75 for them, while rendered pages are sampled in engine pixels
// directly.
constexpr double kPt = 0.75;  // points per pixel
constexpr TgtColor kSilver = docengine::ColorOf(0xC0, 0xC0, 0xC0);

// The engine takes its writer from the environment when it is made: cairo's,
// or the one that writes PDF operators itself. Every check runs on both.
class TWriterChoice {
 public:
  // The environment belongs to the whole process, so this object must exist before an engine is
  // constructed and stay until the last engine of the test has been made. That includes the
  // engines that some tests create in their own bodies.
  explicit TWriterChoice(const char* writer) { qputenv("REPORTGEN_PDF_WRITER", writer); }
  ~TWriterChoice() { qunsetenv("REPORTGEN_PDF_WRITER"); }
};

// Members are initialised in the order they are declared, and this order matters: the writer
// choice comes before the engine that reads it, and the folder before the path built from it.
// Destruction runs backwards, so the engine is gone before its folder is removed.
class PdfEngineTest : public ::testing::TestWithParam<const char*> {
 protected:
  TWriterChoice choice{GetParam()};
  QTemporaryDir dir;
  QString file = dir.filePath(QStringLiteral("report.pdf"));
  TgtPDFEngine engine;
  TgtFont headerFont;
  double headerHeight = 0;

  // The page set-up of the report generator: A4 landscape, pixels.
  void SetUp() override {
    engine.Preferences().ProcessAfterEachPage = true;
    // The height is measured before the page is set up because both bands are given it: one line
    // of the header font plus 10 pixels. The header test later uses the same value as the lower
    // limit of the header text.
    headerHeight = engine.MeasureText(QStringLiteral("Dam 7"), headerFont).Height + 10;
    ApplyTestPage(engine.Page(),
                  {.Header = headerHeight, .Footer = headerHeight, .Landscape = true});
    engine.TableSettings().ColumnsFitContent = true;
    // The order is left, top, right, bottom. The table tests rely on these numbers: text starts 2
    // pixels into a cell, right-aligned text ends 5 before its edge, and a row is 5 + text height
    // + 5 high.
    engine.TableSettings().CellPadding = {2, 5, 5, 5};
    engine.TextFormatting().SpaceBefore = 2;
    engine.SetFileName(file);
  }

  void paragraph(const QString& text) {
    engine.OpenParagraph();
    engine.WriteText(text);
    engine.CloseParagraph();
  }

  // Leaves haRight and the header font set on the engine, so a caller that wants another alignment
  // for the body must set it afterwards.
  void header(const QString& text) {
    engine.TextFormatting().ParagraphAlignment = haRight;
    engine.SetFont(headerFont);
    engine.OpenHeaderBand();
    paragraph(text);
    engine.CloseHeaderBand();
  }

  // Sets no alignment of its own, so the number stands wherever the body's current alignment puts
  // it. It must be called before StartNewPage, since it prints the number of the page that is
  // current at the call.
  void footer() {
    engine.SetFont(headerFont);
    // The band is emptied before it is filled again, so that it holds this page's number and not
    // the paragraph written for the page before.
    engine.ClearFooterBand();
    engine.OpenFooterBand();
    paragraph(QString::number(engine.CurrentPageNumber()));
    engine.CloseFooterBand();
  }
};

}  // namespace

TEST_P(PdfEngineTest, PagesCarryHeaderFooterTextAndMetadata) {
  engine.DocumentInfo().Title = QStringLiteral("Dam 7 report");
  engine.DocumentInfo().Creator = QStringLiteral("VORLAN Report Generator");
  engine.StartDocument();
  // The header is written once, on the first page, yet the loop below expects it on all three. The
  // underscores keep the phrase free of spaces, so it can be looked up as a single word.
  header(QStringLiteral("Dam_7_stability"));
  engine.TextFormatting().ParagraphAlignment = haCenter;
  paragraph(QStringLiteral("VORLAN_Report"));
  footer();
  engine.StartNewPage();
  engine.TextFormatting().ParagraphAlignment = haLeft;
  paragraph(QStringLiteral("Chapter_one"));
  footer();
  engine.StartNewPage();
  engine.TextFormatting().ParagraphAlignment = haGeneral;
  paragraph(QStringLiteral("Chapter_two"));
  footer();
  engine.FinishDocument();

  const QMap<QString, QString> info = pdfclients::Info(file);
  EXPECT_EQ(info.value(QStringLiteral("Pages")), QStringLiteral("3"));
  // The first 23 characters end just after the opening bracket and the A, so the size in points is
  // compared exactly while the rest of the paper description is left open.
  EXPECT_EQ(info.value(QStringLiteral("Page size")).left(23),
            QStringLiteral("841.89 x 595.275 pts (A"));
  EXPECT_EQ(info.value(QStringLiteral("Title")), QStringLiteral("Dam 7 report"));
  EXPECT_EQ(info.value(QStringLiteral("Creator")), QStringLiteral("VORLAN Report Generator"));

  const QStringList fonts = pdfclients::Fonts(file);
  ASSERT_FALSE(fonts.isEmpty());
  for (const QString& line : fonts) {
    // Columns are counted from the end because a font type such as "CID TrueType" contains a space
    // and shifts the ones before it. The last two fields are the object number and generation, so
    // uni, sub and emb are third, fourth and fifth from the end.
    const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 7);
    EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << line.toStdString();  // emb
    EXPECT_EQ(columns[columns.size() - 4], QStringLiteral("yes")) << line.toStdString();  // sub
    EXPECT_EQ(columns[columns.size() - 3], QStringLiteral("yes")) << line.toStdString();  // uni
  }

  const auto words = pdfclients::Words(file);
  const TgtPageSettings& page = engine.Page();
  for (int p = 1; p <= 3; ++p) {
    const auto head = pdfclients::Find(words, QStringLiteral("Dam_7_stability"), p);
    ASSERT_EQ(head.size(), 1u) << p;
    EXPECT_NEAR(head[0].XMax, (page.Width() - page.RightMargin()) * kPt, 0.5);
    EXPECT_GE(head[0].YMin, page.TopMargin() * kPt);
    EXPECT_LE(head[0].YMax, (page.TopMargin() + headerHeight) * kPt);
    // Exactly one match is possible because no other text on these pages is a bare digit; the 7 of
    // the header is part of a longer word.
    const auto number = pdfclients::Find(words, QString::number(p), p);
    ASSERT_EQ(number.size(), 1u) << p;
    EXPECT_GE(number[0].YMin, page.FooterBand().Top * kPt);
    EXPECT_LE(number[0].YMax, page.FooterBand().Bottom * kPt);
  }
  // The title page's footer was written with haCenter current, the others
  // with haLeft and haGeneral (a number: right).
  const double middle = (page.LeftMargin() + page.TextArea().Width() / 2) * kPt;
  // Taking element 0 without a check relies on the loop above, whose ASSERT has already ended the
  // test if a page lacked its number.
  const auto one = pdfclients::Find(words, QStringLiteral("1"), 1);
  EXPECT_NEAR((one[0].XMin + one[0].XMax) / 2, middle, 0.5);
  EXPECT_NEAR(pdfclients::Find(words, QStringLiteral("2"), 2)[0].XMin, page.LeftMargin() * kPt,
              0.5);
  EXPECT_NEAR(pdfclients::Find(words, QStringLiteral("3"), 3)[0].XMax,
              (page.Width() - page.RightMargin()) * kPt, 0.5);
  const auto title = pdfclients::Find(words, QStringLiteral("Chapter_one"), 2);
  ASSERT_EQ(title.size(), 1u);
  EXPECT_NEAR(title[0].XMin, page.LeftMargin() * kPt, 0.5);
  EXPECT_GE(title[0].YMin, page.TextArea().Top * kPt);

  // Content streams are compressed.
  const QJsonObject objects =
      pdfclients::Json(file)[QStringLiteral("qpdf")].toArray()[1].toObject();
  int streams = 0;
  // The second element of qpdf's array maps object keys to objects. Those without a stream give an
  // empty object here and are skipped, so the filter is checked on every stream in the file, not
  // just on page contents.
  for (auto it = objects.begin(); it != objects.end(); ++it) {
    const QJsonObject stream = it.value().toObject()[QStringLiteral("stream")].toObject();
    if (stream.isEmpty()) continue;
    ++streams;
    EXPECT_EQ(stream[QStringLiteral("dict")].toObject()[QStringLiteral("/Filter")].toString(),
              QStringLiteral("/FlateDecode"))
        << it.key().toStdString();
  }
  // Three pages account for three content streams. Asking for more shows that the loop also met
  // other streams and did not pass for want of anything to check.
  EXPECT_GT(streams, 3);
}

TEST_P(PdfEngineTest, GreekAndCjkTextComeOutWithRealGlyphs) {
  engine.StartDocument();
  paragraph(QStringLiteral("Ελληνικά γράμματα"));
  paragraph(QStringLiteral("日本語のテキスト"));
  paragraph(QStringLiteral("中文表格"));
  engine.FinishDocument();
  const QString text = pdfclients::Text(file);
  EXPECT_TRUE(text.contains(QStringLiteral("Ελληνικά γράμματα"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("日本語のテキスト"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("中文表格"))) << text.toStdString();
  const QString fonts = pdfclients::Fonts(file).join(u'\n');
  // Names are searched as substrings, since an embedded subset carries a prefix before the font's
  // own name.
  EXPECT_TRUE(fonts.contains(QStringLiteral("DejaVuSans"))) << fonts.toStdString();
  // No language is set here, so either a Japanese or a Chinese font may serve the Han characters.
  // The next test fixes the choice.
  EXPECT_TRUE(fonts.contains(QStringLiteral("IPAGothic")) ||
              fonts.contains(QStringLiteral("WenQuanYi")))
      << fonts.toStdString();
}

TEST_P(PdfEngineTest, TheLanguagePicksTheFontForHanCharacters) {
  const struct {
    QString Language;
    QString Font;
  } cases[] = {{QStringLiteral("ja"), QStringLiteral("IPAGothic")},
               {QStringLiteral("zh-cn"), QStringLiteral("WenQuanYi")}};
  // Both rounds write the same two code points to the same path, so the language is the only input
  // that differs. A fresh engine is used each time and the second file replaces the first before
  // it is read.
  for (const auto& c : cases) {
    TgtPDFEngine localized;
    localized.SetLanguage(c.Language);
    localized.SetFileName(file);
    localized.StartDocument();
    localized.OpenParagraph();
    localized.WriteText(QStringLiteral("漢字"));
    localized.CloseParagraph();
    localized.FinishDocument();
    const QString fonts = pdfclients::Fonts(file).join(u'\n');
    EXPECT_TRUE(fonts.contains(c.Font)) << c.Language.toStdString() << "\n" << fonts.toStdString();
    EXPECT_TRUE(pdfclients::Text(file).contains(QStringLiteral("漢字")));
  }
}

TEST_P(PdfEngineTest, ComplexScriptsAreSetByPangoAndStayText) {
  engine.StartDocument();
  paragraph(QStringLiteral("שלום"));
  // An e followed by a combining acute accent, two code points for one visible letter. The reader
  // may return it in either form, so the check below composes the text first and compares it with
  // the single-character é.
  paragraph(QStringLiteral("Cafe\u0301 noir"));
  // Ordinary text after the complex paragraphs shows that the simple case still works once they
  // have been set.
  paragraph(QStringLiteral("plain after"));
  engine.FinishDocument();
  const QString text = pdfclients::Text(file);
  EXPECT_TRUE(text.contains(QStringLiteral("שלום"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("plain after")));
  EXPECT_TRUE(text.normalized(QString::NormalizationForm_C).contains(QStringLiteral("Café noir")))
      << text.toStdString();
}

TEST_P(PdfEngineTest, OutlineHasOneEntryPerCallPointingAtItsPage) {
  engine.StartDocument();
  int first = -1;
  for (int chapter = 1; chapter <= 3; ++chapter) {
    if (chapter > 1) engine.StartNewPage();
    paragraph(QStringLiteral("Chapter %1").arg(chapter));
    // A parent of -1 puts the entry at the top level. The returned id is what a later call passes
    // as parent to nest beneath it.
    const int id = engine.AddOutlineEntry(QStringLiteral("Chapter %1 – Ω").arg(chapter), -1,
                                          engine.CurrentPageNumber(), 0, 0);
    if (chapter == 1) first = id;
  }
  // Added after all three chapters but under the first one's id, so the nesting has to follow the
  // id and not the order of calls. A wrong parent would show as a fourth top-level entry or an
  // empty kids list.
  engine.AddOutlineEntry(QStringLiteral("Section 1.1"), first, 1, 0, 0);
  engine.FinishDocument();

  const QJsonObject json = pdfclients::Json(file);
  // Maps a page's object reference to its position, so that the raw destination can be checked as
  // well as the number qpdf works out. An unknown reference yields 0, which never equals a page
  // position counted from 1.
  QMap<QString, int> pageOf;
  for (const QJsonValue& page : json[QStringLiteral("pages")].toArray())
    pageOf.insert(page[QStringLiteral("object")].toString(),
                  page[QStringLiteral("pageposfrom1")].toInt());
  const QJsonArray outlines = json[QStringLiteral("outlines")].toArray();
  ASSERT_EQ(outlines.size(), 3);
  for (int i = 0; i < 3; ++i) {
    const QJsonObject entry = outlines[i].toObject();
    EXPECT_EQ(entry[QStringLiteral("title")].toString(),
              QStringLiteral("Chapter %1 – Ω").arg(i + 1));
    EXPECT_EQ(entry[QStringLiteral("destpageposfrom1")].toInt(), i + 1);
    EXPECT_EQ(pageOf.value(entry[QStringLiteral("dest")].toArray()[0].toString()), i + 1);
  }
  const QJsonArray kids = outlines[0].toObject()[QStringLiteral("kids")].toArray();
  ASSERT_EQ(kids.size(), 1);
  EXPECT_EQ(kids[0].toObject()[QStringLiteral("title")].toString(), QStringLiteral("Section 1.1"));
}

TEST_P(PdfEngineTest, TableCellsStandWhereTheLayoutPutThem) {
  engine.SetOnCellDraw([](TgtCustomDocumentEngine&, int row, int, TgtPen&, TgtBrush& brush,
                          TgtFont& font, TgtFrame&, TgtHAlignment&) {
    // Font weight and fill are assigned for both outcomes, so a cell's look depends on its row
    // number alone. Row 0 is the heading row.
    font.Bold = row == 0;
    brush.Color = row % 2 == 0 ? kSilver : docengine::kWhite;
  });
  engine.StartDocument();
  const double y = 40;
  TgtColumnList* columns = engine.OpenTable(4, 0, y);
  ASSERT_NE(columns, nullptr);
  const QStringList head{QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("Mid"),
                         QStringLiteral("Colour")};
  engine.BeginTableRow();
  for (int c = 0; c < 4; ++c)
    engine.WriteCellText(c, head[c]);
  for (int r = 1; r <= 3; ++r) {
    engine.BeginTableRow();
    engine.WriteCellText(0, QStringLiteral("row%1").arg(r));
    engine.WriteCellText(1, QString::number(r * 1111.5, 'f', 1));
    engine.WriteCellText(2, QStringLiteral("c%1").arg(r));
    TgtRasterImage square(16, 16);
    square.Fill(docengine::ColorOf(0, 128, 0));
    engine.DrawCellImage(3, square, 16, 16);
  }
  // Widths and alignments are given after the cells have been written but before CloseTable. The
  // positions expected below follow these values, so the columns must stay adjustable until the
  // table is closed.
  const double widths[] = {120, 140, 100, 60};
  const TgtHAlignment alignments[] = {haLeft, haRight, haCenter, haLeft};
  for (int c = 0; c < 4; ++c) {
    (*columns)[c].Width = widths[c];
    (*columns)[c].Alignment = alignments[c];
  }
  engine.CloseTable();
  engine.FinishDocument();

  const TgtRect area = engine.Page().TextArea();
  // Height of a one-line row: top padding, the default font's line and bottom padding. Row r
  // therefore begins r * rh below the table's top, with the heading as row 0.
  const double rh = 5 + engine.MeasureText(QStringLiteral("W"), TgtFont()).Height + 5;
  const auto words = pdfclients::Words(file);
  for (int r = 1; r <= 3; ++r) {
    const double top = area.Top + y + r * rh;
    const auto name = pdfclients::Find(words, QStringLiteral("row%1").arg(r));
    ASSERT_EQ(name.size(), 1u);
    EXPECT_NEAR(name[0].XMin, (area.Left + 2) * kPt, 0.3);
    EXPECT_GT(name[0].YMin, top * kPt);
    EXPECT_LT(name[0].YMax, (top + rh) * kPt);
    // Right-aligned: the drawn text ends where its measured width says.
    const auto value = pdfclients::Find(words, QString::number(r * 1111.5, 'f', 1));
    ASSERT_EQ(value.size(), 1u);
    // The second column ends at 120 + 140 = 260 pixels. Less the right padding of 5, the number
    // must end at 255 pixels from the text area, which is 191.25 points.
    EXPECT_NEAR(value[0].XMax, (area.Left + 120 + 140 - 5) * kPt, 0.3);
    const auto mid = pdfclients::Find(words, QStringLiteral("c%1").arg(r));
    ASSERT_EQ(mid.size(), 1u);
    // The third column starts at 260 and has 100 - 2 - 5 = 93 pixels between its paddings, so its
    // text is centred on 260 + 2 + 46.5 = 308.5. Centring on the full width would give 310, which
    // is outside the tolerance.
    EXPECT_NEAR((mid[0].XMin + mid[0].XMax) / 2, (area.Left + 260 + 2 + (100 - 7) / 2.0) * kPt,
                0.3);
  }
  // Header row silver, row 1 white, row 2 silver; the colour squares green.
  const int inside = static_cast<int>(area.Left + 120 + 130);
  // Samples 3 pixels below the row's top, which is within the top padding of 5. The point
  // therefore meets the fill and neither a border nor a glyph.
  auto rowMiddle = [&](int r) { return static_cast<int>(area.Top + y + r * rh + 3); };
  EXPECT_EQ(pdfclients::Pixel(file, 1, inside, rowMiddle(0)), 0xC0C0C0u);
  EXPECT_EQ(pdfclients::Pixel(file, 1, inside, rowMiddle(1)), 0xFFFFFFu);
  EXPECT_EQ(pdfclients::Pixel(file, 1, inside, rowMiddle(2)), 0xC0C0C0u);
  // The fourth column starts at 120 + 140 + 100 = 360. Adding the left padding of 2 and half of
  // the 16 pixel square gives its centre at 370.
  const int squareX = static_cast<int>(area.Left + 360 + 2 + 8);
  const int squareY = static_cast<int>(area.Top + y + 2 * rh + rh / 2);
  EXPECT_EQ(pdfclients::Pixel(file, 1, squareX, squareY), 0x008000u);
}

// Sub- and superscripts are smaller and stand lower or higher than the text
// beside them, in paragraphs and in cells; their text reads in order.
TEST_P(PdfEngineTest, SubAndSuperscriptsStandBelowAndAboveTheLine) {
  const TgtRichText super{{QStringLiteral("E")}, {QStringLiteral("2"), TgtScript::Superscript}};
  const TgtRichText sub{{QStringLiteral("E")}, {QStringLiteral("2"), TgtScript::Subscript}};
  engine.StartDocument();
  engine.OpenParagraph();
  engine.WriteText(TgtRichText{{QStringLiteral("Wall m")},
                               {QStringLiteral("3"), TgtScript::Superscript},
                               {QStringLiteral(" and E")},
                               {QStringLiteral("ref"), TgtScript::Subscript}});
  engine.CloseParagraph();
  engine.Pen().Style = psClear;  // no cell lines among the ink
  TgtColumnList* columns = engine.OpenTable(3, 0, 100);
  engine.BeginTableRow();
  // The plain digit in the first cell is the reference against which the raised and lowered ones
  // are measured.
  engine.WriteCellText(0, QStringLiteral("E2"));
  engine.WriteCellText(1, super);
  engine.WriteCellText(2, sub);
  for (TgtColumn& column : *columns)
    column.Width = 100;
  engine.CloseTable();
  engine.FinishDocument();

  EXPECT_TRUE(pdfclients::Text(file).contains(QStringLiteral("Wall m3 and Eref")))
      << pdfclients::Text(file).toStdString();
  // The ink of the digit right of each cell's E: plain, raised, lowered.
  const pdfclients::TPageImage page = pdfclients::Render(file, 1);
  const TgtRect text = engine.Page().TextArea();
  const double e = engine.MeasureText(QStringLiteral("E"), TgtFont()).Width;
  const int top = static_cast<int>(text.Top + 100);
  std::pair<int, int> digit[3];
  for (int c = 0; c < 3; ++c) {
    // The strip begins one pixel past the E, after the left padding of 2, and is 8 pixels wide, so
    // the letter's own ink stays out of the measurement. A negative first row means that no ink
    // was found.
    const int left = static_cast<int>(text.Left + 100 * c + 2 + e + 1);
    digit[c] = page.InkRows(left, left + 8, top, top + 30);
    ASSERT_GE(digit[c].first, 0) << c;
  }
  // Rows count downwards, so a smaller last row means that the digit ends higher on the page. The
  // margins of 2 and 1 rows keep rounding in the rendering from passing as a shift.
  EXPECT_LT(digit[1].second, digit[0].second - 2);  // raised off the baseline
  EXPECT_LE(digit[1].first, digit[0].first);
  EXPECT_GT(digit[2].second, digit[0].second + 1);  // below the baseline
  EXPECT_LT(digit[1].second - digit[1].first, digit[0].second - digit[0].first);  // smaller
}

TEST_P(PdfEngineTest, PicturesFillTheirRectangle) {
  TgtRasterImage red(4, 4);
  red.Fill(docengine::ColorOf(255, 0, 0));
  auto picture = std::make_shared<TgtRasterPicture>(red);
  engine.StartDocument();
  engine.DrawPicture({10, 20, 110, 70}, picture);
  // Changed between the two calls to show that the setting applies from then on: the first picture
  // must still be stretched to 100 x 50, while the second keeps its 4 x 4 pixels at the
  // rectangle's top left corner.
  engine.ImageSettings().StretchImages = false;
  engine.DrawPicture({200, 20, 300, 70}, picture);
  engine.FinishDocument();
  const TgtRect area = engine.Page().TextArea();
  auto at = [&](double x, double y) {
    return pdfclients::Pixel(file, 1, static_cast<int>(area.Left + x),
                             static_cast<int>(area.Top + y));
  };
  EXPECT_EQ(at(15, 25), 0xFF0000u);
  EXPECT_EQ(at(105, 65), 0xFF0000u);
  EXPECT_EQ(at(115, 45), 0xFFFFFFu);
  // The small picture covers 200 to 204 across and 20 to 24 down, so (201, 21) is red and (210,
  // 30), though inside the rectangle, stays white.
  EXPECT_EQ(at(201, 21), 0xFF0000u);
  EXPECT_EQ(at(210, 30), 0xFFFFFFu);
}

TEST_P(PdfEngineTest, AFailedOrAbandonedRunLeavesTheEarlierFile) {
  testsupport::WriteFile(file, "earlier report");
  {
    // The inner scope destroys this engine with a paragraph still open and FinishDocument never
    // called. The earlier file must survive that unchanged.
    TgtPDFEngine abandoned;
    abandoned.SetFileName(file);
    abandoned.StartDocument();
    abandoned.OpenParagraph();
    abandoned.WriteText(QStringLiteral("never finished"));
  }
  EXPECT_EQ(testsupport::ReadFile(file), QByteArray("earlier report"));
  // Hidden files are counted too, so a temporary file left beside the report would be noticed even
  // if its name began with a dot.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

  engine.StartDocument();
  paragraph(QStringLiteral("finished"));
  engine.FinishDocument();
  EXPECT_TRUE(pdfclients::Text(file).contains(QStringLiteral("finished")));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_P(PdfEngineTest, AFileThatCannotBeWrittenIsNamedInTheError) {
  const QString missing = dir.filePath(QStringLiteral("no such folder/report.pdf"));
  engine.SetFileName(missing);
  try {
    // The path must be refused here, at the start, and not after a whole report has been produced.
    // FAIL leaves the test if nothing is thrown.
    engine.StartDocument();
    FAIL() << "no error";
  } catch (const EDocumentFileError& error) {
    EXPECT_TRUE(error.Message().contains(missing)) << error.what();
  }
  // The failed start must not leave the engine believing that a document is open, so a call that
  // needs one is refused as well.
  EXPECT_THROW(engine.AddOutlineEntry(QStringLiteral("x"), -1, 1, 0, 0), EDocumentError);
}

// A document with text, a table, a picture and an outline is a valid PDF to
// qpdf; the writer of our own gives the same bytes for the same input, dated
// by SOURCE_DATE_EPOCH.
TEST_P(PdfEngineTest, TheSameInputGivesAValidAndIdenticalFile) {
  qputenv("SOURCE_DATE_EPOCH", "1700000000");
  TgtRasterImage dot(3, 2);
  dot.Fill(docengine::ColorOf(0, 128, 255));
  const auto picture = std::make_shared<TgtRasterPicture>(dot);
  auto write = [&](const QString& target) {
    // Each run gets its own engine, so the second file cannot depend on state left by the first.
    TgtPDFEngine run;
    run.Preferences().ProcessAfterEachPage = true;
    run.SetFileName(target);
    run.DocumentInfo().Title = QStringLiteral("Same");  // not the file's name
    run.StartDocument();
    for (int chapter = 1; chapter <= 3; ++chapter) {
      run.AddOutlineEntry(QStringLiteral("Chapter %1").arg(chapter), -1, chapter, 0, 0);
      run.OpenParagraph();
      run.WriteText(QStringLiteral("Chapter %1 — 日本語 Ελληνικά").arg(chapter));
      run.CloseParagraph();
      run.OpenTable(3, 0, 60);
      for (int r = 0; r < 20; ++r) {
        run.BeginTableRow();
        for (int c = 0; c < 3; ++c)
          run.WriteCellText(c, QString::number(r * 3.25 + c));
      }
      run.CloseTable();
      run.DrawPicture({300, 60, 330, 80}, picture);
      // A new page follows every chapter, the last one included. The three chapters thus give 1 +
      // 3 = 4 pages, the fourth empty, which is the count checked below.
      run.StartNewPage();
    }
    run.FinishDocument();
  };
  const QString again = dir.filePath(QStringLiteral("again.pdf"));
  write(file);
  write(again);
  qunsetenv("SOURCE_DATE_EPOCH");

  for (const QString& pdf : {file, again}) {
    const testsupport::TRunResult check =
        testsupport::Run(QStringLiteral("qpdf"), {"--check", pdf});
    // qpdf also returns a non-zero code for mere warnings, so 0 demands a file it has no complaint
    // about.
    EXPECT_EQ(check.ExitCode, 0) << check.Stdout.toStdString() << check.Stderr.toStdString();
  }
  EXPECT_EQ(pdfclients::Info(file).value(QStringLiteral("Pages")), QStringLiteral("4"));
  if (QByteArrayView(GetParam()) != "direct") return;  // cairo stamps its own ids
  // Comparing inside EXPECT_TRUE keeps a failure from printing both binary files into the log.
  EXPECT_TRUE(testsupport::ReadFile(file) == testsupport::ReadFile(again));
  EXPECT_TRUE(pdfclients::Info(file).value(QStringLiteral("CreationDate")).contains(u"2023"))
      << pdfclients::Info(file).value(QStringLiteral("CreationDate")).toStdString();
}

// Each string goes unchanged into REPORTGEN_PDF_WRITER, and "direct" is also compared by name in
// the test above, so renaming it here alone would silently skip the byte comparison.
INSTANTIATE_TEST_SUITE_P(Writers, PdfEngineTest, ::testing::Values("cairo", "direct"));
