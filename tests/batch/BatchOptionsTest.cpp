#include "batch/BatchOptions.h"

#include <gtest/gtest.h>

#include "common/TestSupport.h"

namespace {

QStringList split(const char* text) {
  return QString::fromUtf8(text).split(QLatin1Char(' '));
}

TEST(BatchOptionsTest, ReadsEveryOption) {
  const auto r = ParseBatchArguments(
      split("--content c.xml --output-dir out --name Dam --description=A --format pdf "
            "--if-exists rename --keep-content --settings s.xml --quiet"));
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  const TBatchOptions& o = r.Options;
  EXPECT_EQ(o.ContentFile, QStringLiteral("c.xml"));
  EXPECT_EQ(o.OutputDir, QStringLiteral("out"));
  EXPECT_EQ(o.Name, QStringLiteral("Dam"));
  EXPECT_EQ(o.Description, QStringLiteral("A"));
  EXPECT_EQ(o.Format, etPDF);
  EXPECT_EQ(o.IfExists, ieRename);
  EXPECT_TRUE(o.KeepContent && o.Quiet);
  EXPECT_FALSE(o.Estimate);
  EXPECT_EQ(o.SettingsFile, QStringLiteral("s.xml"));
}

TEST(BatchOptionsTest, RefusesBadCommandLines) {
  for (const char* line :
       {"--content c.xml --output-dir o", "--content c --output-dir o --name n --format doc",
        "--content c --output-dir o --name n --if-exists maybe",
        "--content c --output-dir o --name n --bogus", "--content",
        "--content c --output-dir o --name n --quiet=1"})
    EXPECT_FALSE(ParseBatchArguments(split(line)).Error.isEmpty()) << line;
}

TEST(BatchOptionsTest, EstimateNeedsOnlyTheContentAndHelpNothing) {
  EXPECT_TRUE(ParseBatchArguments(split("--content c.xml --estimate")).Error.isEmpty());
  EXPECT_TRUE(ParseBatchArguments(split("--help")).Options.Help);
  EXPECT_TRUE(ParseBatchArguments(split("--version")).Error.isEmpty());
}

}  // namespace
