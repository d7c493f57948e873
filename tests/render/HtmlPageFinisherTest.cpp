#include "render/HtmlPageFinisher.h"

#include <gtest/gtest.h>

namespace {

// A page's text in pieces gives the same page wherever the pieces end: in
// a placeholder, between CR and LF, or in a lone line break. The bar at the
// top has its line breaks made CR LF, the one at the end stays as it is.
TEST(HtmlPageFinisherTest, PiecesEndingAnywhereGiveTheWholePage) {
  const QByteArray text = "<p>!TopNav!</p>\r\na\rb\nc\n\rd!TopNav!TopNav!e!Top\r\n!TopNav!";
  const QByteArray expected =
      "<p>[bar\r\n\r\n]</p>\r\na\r\nb\r\nc\r\n\r\nd[bar\r\n\r\n]TopNav!e!Top\r\n[bar\r\n\r\n]"
      "<br/><br/>\r\n[bar\n\r]\r\n</BODY>\r\n";
  for (qsizetype size = 1; size <= text.size(); ++size) {
    SCOPED_TRACE(size);
    THtmlPageFinisher finisher("!TopNav!", "[bar\n\r]");
    QByteArray page;
    for (qsizetype at = 0; at < text.size(); at += size)
      page += finisher.Add(text.mid(at, size));
    page += finisher.Finish();
    EXPECT_EQ(page, expected);
  }
}

}  // namespace
