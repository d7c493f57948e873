/*
 * Exercises ParseXmlTree through its result: child lookup and text on success, error position and
 * message on malformed input, and behaviour on hostile input.
 */
#include "sharelib/components/XmlTree.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlTreeTest, FindsChildrenIgnoringCaseFirstMatchWins) {
  const auto parsed = ParseXmlTree("<R><a>1</a><A>2</A><b><c> x </c></b></R>");
  ASSERT_TRUE(parsed.Root);
  // Both a and A match, so document order decides: "1", not "2".
  EXPECT_EQ(parsed.Root->FindChild(QStringLiteral("A"))->Text, QStringLiteral("1"));
  EXPECT_EQ(parsed.Root->FindChild(QStringLiteral("B"))->FindChild(QStringLiteral("C"))->Text,
            QStringLiteral(" x "));
  EXPECT_EQ(parsed.Root->FindChild(QStringLiteral("z")), nullptr);
}

TEST(XmlTreeTest, BadTextGivesThePlaceOfTheError) {
  const auto parsed = ParseXmlTree("<R>\n<a></b></R>");
  EXPECT_FALSE(parsed.Root);
  EXPECT_EQ(parsed.ErrorLine, 2);
  EXPECT_FALSE(parsed.ErrorText.isEmpty());
}

TEST(XmlTreeTest, RefusesDeepNestingAndExternalEntities) {
  QByteArray deep;
  for (int i = 0; i < 100000; ++i)
    deep += "<a>";
  EXPECT_FALSE(ParseXmlTree(deep).Root);
  const auto external =
      ParseXmlTree("<!DOCTYPE R [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><R>&x;</R>");
  // Rejecting the document or leaving the entity unexpanded both pass; only the file's content
  // appearing in Text fails.
  EXPECT_TRUE(!external.Root || !external.Root->Text.contains(QStringLiteral("root:")));
}

}  // namespace
