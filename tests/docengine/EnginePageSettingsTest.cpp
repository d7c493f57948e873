/*
 * Checks how orientation and paper size together determine a page's width and height, and how
 * margins and band heights divide the page into header, text area and footer.
 */
#include <gtest/gtest.h>

#include "docengine/EnginePageSettings.h"

TEST(PageSettingsTest, OrientationExchangesWidthAndHeightOnlyOnChange) {
  TgtPageSettings page;
  page.SetPaperSize(TgtPaperSize::Custom);
  page.SetWidth(793.7);
  page.SetHeight(1122.52);
  page.SetOrientation(TgtOrientation::Portrait);
  EXPECT_DOUBLE_EQ(page.Width(), 793.7);
  page.SetOrientation(TgtOrientation::Landscape);
  EXPECT_DOUBLE_EQ(page.Width(), 1122.52);
  EXPECT_DOUBLE_EQ(page.Height(), 793.7);
  // Setting the same orientation again must not exchange the sides a second time.
  page.SetOrientation(TgtOrientation::Landscape);
  EXPECT_DOUBLE_EQ(page.Width(), 1122.52);
  page.SetOrientation(TgtOrientation::Portrait);
  EXPECT_DOUBLE_EQ(page.Width(), 793.7);
  EXPECT_DOUBLE_EQ(page.Height(), 1122.52);
}

TEST(PageSettingsTest, NamedSizesFollowTheOrientation) {
  TgtPageSettings page;
  page.SetOrientation(TgtOrientation::Landscape);
  page.SetPaperSize(TgtPaperSize::Letter);
  // Letter is 816 x 1056 upright; it comes out turned because landscape was set before the size.
  EXPECT_DOUBLE_EQ(page.Width(), 1056);
  EXPECT_DOUBLE_EQ(page.Height(), 816);
  page.SetPaperSize(TgtPaperSize::A4);
  EXPECT_NEAR(page.Width(), 1122.52, 0.01);
}

TEST(PageSettingsTest, BandsAndTextAreaLieBetweenTheMargins) {
  TgtPageSettings page;
  page.SetWidth(800);
  page.SetHeight(1000);
  page.SetLeftMargin(100);
  page.SetRightMargin(50);
  page.SetTopMargin(60);
  page.SetBottomMargin(40);
  page.SetHeaderHeight(20);
  page.SetFooterHeight(30);
  const TgtRect header = page.HeaderBand();
  const TgtRect footer = page.FooterBand();
  const TgtRect text = page.TextArea();
  // From the top, 60 + 20 = 80 ends the header; from the bottom, 1000 - 40 = 960 ends the footer
  // and 960 - 30 = 930 starts it. The text area takes what lies between.
  EXPECT_DOUBLE_EQ(header.Top, 60);
  EXPECT_DOUBLE_EQ(header.Bottom, 80);
  EXPECT_DOUBLE_EQ(footer.Top, 930);
  EXPECT_DOUBLE_EQ(footer.Bottom, 960);
  EXPECT_DOUBLE_EQ(text.Left, 100);
  EXPECT_DOUBLE_EQ(text.Right, 750);
  EXPECT_DOUBLE_EQ(text.Top, 80);
  EXPECT_DOUBLE_EQ(text.Bottom, 930);
}
