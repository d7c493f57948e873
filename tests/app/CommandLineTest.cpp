/*
 * Checks how ParseCommandLine fills a report model from switch and value pairs, and when it calls
 * the command line complete. The helper parse runs it on a fresh model and copies out the fields
 * the tests compare. Together the cases show that completeness depends on four switch occurrences,
 * not on four different switches.
 */
#include "session/CommandLine.h"

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "settings/Models.h"

namespace {

struct Parsed {
  bool complete;
  QString description, content, outputDir, project;
};

Parsed parse(const QStringList& arguments) {
  TReportModel model;
  // The program's name goes in front as argument 0.
  const bool complete =
      ParseCommandLine(QStringList{QStringLiteral("reportgen")} + arguments, model);
  return {complete, model.Description, model.ContentFile, model.OutputDir, model.ProjectFileName};
}

// Cuts at single blanks, so a value containing a blank cannot be written this way; the last test
// builds its list directly.
QStringList split(const char* text) {
  return QString::fromUtf8(text).split(QLatin1Char(' '));
}

TEST(ParseCommandLineTest, FourPairsInAnyOrder) {
  const Parsed p =
      parse(split("/projectfilename Dam /outputdir /srv/r /desc Wall /content /c/i.xml"));
  EXPECT_TRUE(p.complete);
  EXPECT_EQ(p.description, QStringLiteral("Wall"));
  EXPECT_EQ(p.content, QStringLiteral("/c/i.xml"));
  // The parser adds the closing "/".
  EXPECT_EQ(p.outputDir, QStringLiteral("/srv/r/"));
  EXPECT_EQ(p.project, QStringLiteral("Dam"));
}

TEST(ParseCommandLineTest, CountsSwitchOccurrences) {
  struct Case {
    const char* arguments;
    bool complete;
  };
  // In the third case, counting just one of "/DESC" and the valueless "/projectfilename" would
  // give four and true; false means both count or neither does.
  const Case cases[] = {
      {"/desc a /content b /outputdir c", false},                             // three
      {"/desc a /content b /outputdir c /projectfilename d /desc e", false},  // five
      {"/desc a /DESC b /content c /outputdir d /projectfilename", false},    // case; no value
      {"x /desc a y /content b /outputdir c z /projectfilename d w", true},   // extras ignored
      {"/desc /content /outputdir o /projectfilename p", true},  // a value is examined too
  };
  for (const Case& c : cases)
    EXPECT_EQ(parse(split(c.arguments)).complete, c.complete) << c.arguments;
}

TEST(ParseCommandLineTest, RepeatedSwitchLaterWinsAndMissingStaysEmpty) {
  const Parsed p = parse(split("/desc a /desc b /content c /outputdir d"));
  // Two "/desc", "/content" and "/outputdir" make four, although "/projectfilename" is missing.
  EXPECT_TRUE(p.complete);
  EXPECT_EQ(p.description, QStringLiteral("b"));
  EXPECT_TRUE(p.project.isEmpty());
}

TEST(ParseCommandLineTest, ASwitchAsValueIsStoredAndCounted) {
  // "/desc" takes "/content" as its value; "/content" is then read as a switch too and takes
  // "/outputdir", which in turn takes "o".
  const Parsed p = parse(split("/desc /content /outputdir o /projectfilename p"));
  EXPECT_EQ(p.description, QStringLiteral("/content"));
  EXPECT_EQ(p.content, QStringLiteral("/outputdir"));
  EXPECT_EQ(p.outputDir, QStringLiteral("o/"));
}

TEST(ParseCommandLineTest, ValuesKeepBlanksAndEmptyOutputDirBecomesDelimiter) {
  const Parsed p = parse({QStringLiteral("/desc"), QStringLiteral("Dam  \"North\""),
                          QStringLiteral("/outputdir"), QString(), QStringLiteral("/content"),
                          QStringLiteral("c"), QStringLiteral("/projectfilename"), QString()});
  // An empty value still counts as a value, for "/outputdir" as well as for the last switch.
  EXPECT_TRUE(p.complete);
  EXPECT_EQ(p.description, QStringLiteral("Dam  \"North\""));
  EXPECT_EQ(p.outputDir, QStringLiteral("/"));
}

}  // namespace
