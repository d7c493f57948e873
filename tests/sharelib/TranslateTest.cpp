/*
 * Checks that TranslateText turns written-out \n and \t into CR LF and a tab, also in looked-up
 * translations; the lookup is global and therefore reset.
 */
#include "sharelib/translate/Translate.h"

#include <gtest/gtest.h>

namespace {

TEST(TranslateTextTest, EscapesBecomeLineBreaksAndTabsWithOrWithoutACatalogue) {
  EXPECT_EQ(TranslateText(QStringLiteral("a\\nb\\tc")), QStringLiteral("a\r\nb\tc"));
  SetTranslationLookup([](const QString& key) {
    return key == QLatin1String("Rename") ? QStringLiteral("Renombrar\\n") : key;
  });
  EXPECT_EQ(TranslateText(QStringLiteral("Rename")), QStringLiteral("Renombrar\r\n"));
  EXPECT_EQ(TranslateText(QStringLiteral("Other")), QStringLiteral("Other"));
  SetTranslationLookup(nullptr);
}

}  // namespace
