/*
 * Feeds argument lists to ParseBatchArguments and checks the two parts of its result: Error, empty
 * for a line that is accepted, and Options, the values read from it. The tests cover accepted
 * values with their conversion to pixels, then refused lines, then modes that need fewer options.
 * Most lines are written as one string and cut at single spaces, so a value that itself holds a
 * space has to be passed as a ready-made list.
 */
#include "batch/BatchOptions.h"

#include <gtest/gtest.h>

#include "common/TestSupport.h"

namespace {

QStringList split(const char* text) {
  return QString::fromUtf8(text).split(QLatin1Char(' '));
}

TEST(BatchOptionsTest, ReadsEveryOption) {
  // Values come both as the next argument (--name Dam) and after an equals sign (--description=A);
  // both forms must give the same kind of result.
  const auto r = ParseBatchArguments(
      split("--content c.xml --output-dir out --name Dam --description=A --format PDF "
            "--if-exists rename --keep-content --remove-content --strict --settings s.xml "
            "--quiet --paper 210x297mm --orientation Portrait --margins 2.54,1,1,0.5in "
            "--table-style columns,border"));
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  const TBatchOptions& o = r.Options;
  EXPECT_EQ(o.ContentFile, QStringLiteral("c.xml"));
  EXPECT_EQ(o.OutputDir, QStringLiteral("out"));
  EXPECT_EQ(o.Name, QStringLiteral("Dam"));
  EXPECT_EQ(o.Description, QStringLiteral("A"));
  EXPECT_EQ(o.Format, etPDF);
  EXPECT_EQ(o.IfExists, ieRename);
  // --keep-content stands before --remove-content in the line, and removal is what must come out.
  EXPECT_TRUE(o.RemoveContent && o.Strict && o.Quiet);
  EXPECT_FALSE(o.Estimate || o.PrintSettings);
  EXPECT_EQ(o.SettingsFile, QStringLiteral("s.xml"));
  // 210 x 297 mm at 96 pixels to the inch; margins in inches, the unit of
  // the last one.
  EXPECT_EQ(o.Report.PageIndex, 4);
  // 210 / 25.4 * 96 = 793.70 and 297 / 25.4 * 96 = 1122.52.
  EXPECT_NEAR(o.Report.CustomWidth, 793.7, 0.01);
  EXPECT_NEAR(o.Report.CustomHeight, 1122.52, 0.01);
  EXPECT_EQ(o.Report.Orientation, poPortrait);
  ASSERT_TRUE(o.Report.Margins);
  EXPECT_NEAR((*o.Report.Margins)[0], 2.54 * 96, 1e-9);
  // 0.5 in is 0.5 * 96 = 48 pixels, which a double holds exactly, so no tolerance is needed here.
  EXPECT_EQ((*o.Report.Margins)[3], 48);
  EXPECT_EQ(o.Report.Colors, ccAlternatingColumns);
  EXPECT_EQ(o.Report.Border, 1);
  // The last word of the font value is its size and the words before it the name. The line also
  // shows that --print-settings does without --content, --output-dir and --name.
  const auto font = ParseBatchArguments(
      QStringList{QStringLiteral("--print-settings"), QStringLiteral("--font"),
                  QStringLiteral("DejaVu Serif 11"), QStringLiteral("--paper=legal")});
  ASSERT_TRUE(font.Error.isEmpty()) << font.Error.toStdString();
  EXPECT_EQ(font.Options.Report.FontName, QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(font.Options.Report.FontSize, 11);
  EXPECT_EQ(font.Options.Report.PageIndex, 3);
}

TEST(BatchOptionsTest, RefusesBadCommandLinesNamingTheOption) {
  // Option is a piece of text the error has to contain, not the whole message. The paper sizes
  // fail for different reasons: no unit, a unit that is not accepted, a zero width, a width too
  // large.
  const struct {
    const char* Line;
    const char* Option;
  } cases[] = {
      {"--content c.xml --output-dir o", "missing --name"},
      {"--content c --output-dir o --name n --format doc", "--format"},
      {"--content c --output-dir o --name n --if-exists maybe", "--if-exists"},
      {"--content c --output-dir o --name n --bogus", "--bogus"},
      {"--content", "--content needs a value"},
      {"--content c --output-dir o --name n --quiet=1", "--quiet"},
      {"--print-settings --paper A5", "--paper"},
      {"--print-settings --paper 210x297", "--paper"},
      {"--print-settings --paper 210x297pt", "--paper"},
      {"--print-settings --paper 0x297mm", "--paper"},
      {"--print-settings --paper 30000x100px", "--paper"},
      {"--print-settings --orientation sideways", "--orientation"},
      {"--print-settings --margins 1,2,3cm", "--margins"},
      {"--print-settings --margins 1,2,3,4", "--margins"},
      {"--print-settings --margins 1,-2,3,4cm", "--margins"},
      {"--print-settings --font Arial", "--font"},
      {"--print-settings --font=Arial_0", "--font"},
      {"--print-settings --table-style stripes", "--table-style"},
      {"--print-settings --table-style rows,borders", "--table-style"},
  };
  for (const auto& c : cases) {
    const QString error = ParseBatchArguments(split(c.Line)).Error;
    EXPECT_TRUE(error.contains(QLatin1String(c.Option))) << c.Line << ": " << error.toStdString();
  }
  // "Arial 0" holds a space, which split() would cut in two; here the size is read and then
  // refused for its range.
  EXPECT_TRUE(ParseBatchArguments(QStringList{QStringLiteral("--print-settings"),
                                              QStringLiteral("--font"), QStringLiteral("Arial 0")})
                  .Error.contains(QStringLiteral("1 to 1638")));
}

TEST(BatchOptionsTest, EstimateNeedsOnlyTheContentAndHelpNothing) {
  EXPECT_TRUE(ParseBatchArguments(split("--content c.xml --estimate")).Error.isEmpty());
  EXPECT_TRUE(ParseBatchArguments(split("--help")).Options.Help);
  EXPECT_TRUE(ParseBatchArguments(split("--version")).Error.isEmpty());
}

}  // namespace
