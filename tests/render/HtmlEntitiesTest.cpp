/*
 * Checks EncodeEntities against chosen strings with their exact output, then sweeps U+00A0 to
 * U+00FF, where each character must get a named entity of its own.
 */
#include <gtest/gtest.h>

#include "render/HtmlEntities.h"

#include "common/TestSupport.h"

namespace {

TEST(EncodeEntitiesTest, EncodesReservedAndLatin1Characters) {
  // The Greek mu U+03BC stays as it is while the micro sign U+00B5 becomes an entity, and quotes
  // and line breaks pass unchanged. Text that is already encoded is encoded again, so a caller
  // must encode just once.
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("a<b & c>d"), QStringLiteral("a&lt;b &amp; c&gt;d")},
      {QStringLiteral("25 \u00B0C, m\u00B2"), QStringLiteral("25 &deg;C, m&sup2;")},
      {QStringLiteral("\u03BC \u00B5"), QStringLiteral("\u03BC &micro;")},
      {QStringLiteral("\u00C4 \u00E4 \u00DF \u00D7 \u00F7"),
       QStringLiteral("&Auml; &auml; &szlig; &times; &divide;")},
      {QStringLiteral("\"q\" 'a'\t\r\n"), QStringLiteral("\"q\" 'a'\t\r\n")},
      {QStringLiteral("\u00A0\u202F\u0080"), QStringLiteral("&nbsp;\u202F\u0080")},
      {QStringLiteral("&amp;"), QStringLiteral("&amp;amp;")},
      {QString(), QString()},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(EncodeEntities(in), out);
}

TEST(EncodeEntitiesTest, EveryLatin1UpperCharacterHasItsOwnNamedEntity) {
  QStringList seen;
  // A 16-bit counter can step past 0xFF and end the loop; an 8-bit one would wrap to 0.
  for (char16_t u = 0xA0; u <= 0xFF; ++u) {
    const QString encoded = EncodeEntities(QString(QChar(u)));
    ASSERT_TRUE(encoded.startsWith(QLatin1Char('&')) && encoded.endsWith(QLatin1Char(';')));
    EXPECT_FALSE(seen.contains(encoded)) << encoded.toStdString();
    seen << encoded;
  }
  EXPECT_EQ(seen.first(), QStringLiteral("&nbsp;"));
  // The list holds one entry per character in code order, so U+00A9 is at index 9.
  EXPECT_EQ(seen[0xA9 - 0xA0], QStringLiteral("&copy;"));
  EXPECT_EQ(seen[0xB8 - 0xA0], QStringLiteral("&cedil;"));
  EXPECT_EQ(seen[0xE9 - 0xA0], QStringLiteral("&eacute;"));
  EXPECT_EQ(seen.last(), QStringLiteral("&yuml;"));
}

}  // namespace
