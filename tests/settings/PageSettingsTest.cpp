/*
 * Checks page sizes, margins and unit conversion, which all rest on lengths kept in pixels. The
 * pixel factors and the decimal separator are global, so the fixture sets both before each test
 * and puts the factors back to 96 pixels per inch afterwards. The captions are conversions of the
 * pixel values into the unit asked for.
 */
#include "settings/PageSettings.h"

#include <gtest/gtest.h>

#include "sharelib/components/VorFormat.h"

namespace {

class PageSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitUnitFactors(96);
    SetDecimalSeparator(QLatin1Char('.'));
  }
  void TearDown() override { InitUnitFactors(96); }
  TStandardPageSizes sizes;
};

TEST_F(PageSettingsTest, StandardSizeCaptionsAt96Ppi) {
  const char* cm[] = {"29.70x42.00 cm", "21.00x29.70 cm", "21.59x27.94 cm", "21.59x35.56 cm",
                      "21.59x29.70 cm"};
  // At 96 pixels per inch, 21 cm is 21 / 2.54 * 96 = 793.70 pixels, shown as 794.
  const char* px[] = {"1123x1587 pixels", "794x1123 pixels", "816x1056 pixels", "816x1344 pixels",
                      "816x1123 pixels"};
  ASSERT_EQ(sizes.Count(), 5);
  EXPECT_EQ(sizes.CustomIndex(), 4);
  EXPECT_EQ(sizes.CustomSize().Name, QStringLiteral("Custom"));
  for (int i = 0; i < sizes.Count(); ++i) {
    EXPECT_EQ(sizes.Items(i).Caption(umCm, false).toStdString(), cm[i]);
    EXPECT_EQ(sizes.Items(i).Caption(umPixels, false).toStdString(), px[i]);
  }
  EXPECT_EQ(sizes.Items(1).Caption(umInches, true), QStringLiteral("A4 8.27x11.69 inches"));
}

TEST_F(PageSettingsTest, PixelCaptionsRoundHalvesToEven) {
  EXPECT_EQ(TPageSize(QStringLiteral("x"), 816.5, 817.5).Caption(umPixels, false),
            QStringLiteral("816x818 pixels"));
}

TEST_F(PageSettingsTest, OtherPpiKeepsPixelValues) {
  // The table is built anew after the change, yet A4 keeps its width of about 793.7 pixels, which
  // at 120 pixels per inch is 793.7 / 120 * 2.54 = 16.80 cm.
  InitUnitFactors(120);
  EXPECT_EQ(TStandardPageSizes().Items(1).Caption(umCm, false), QStringLiteral("16.80x23.76 cm"));
}

TEST_F(PageSettingsTest, MarginsArePixelsWhateverTheUnitShown) {
  TPageSettings settings;
  settings.SetMeasureUnit(umCm);
  EXPECT_DOUBLE_EQ(settings.Margins().LeftPx, 132);
  // 132 / 96 * 2.54 = 3.4925, so choosing centimetres has not altered the stored margin.
  EXPECT_DOUBLE_EQ(ConvertUnit(umPixels, umCm, settings.Margins().LeftPx), 3.4925);
  TMargins loose;
  EXPECT_DOUBLE_EQ(loose.LeftPx, 132);
  EXPECT_DOUBLE_EQ(loose.TopPx, 94);
}

TEST_F(PageSettingsTest, CaptionAndContentAreaFollowOrientation) {
  TPageSettings settings;
  settings.SetMeasureUnit(umCm);
  EXPECT_EQ(settings.Caption(), QStringLiteral("A4 21.00x29.70 cm landscape"));
  // A4 is 793.7 by 1122.52 pixels. Landscape takes 208 off the long side and 226 off the short
  // one; portrait takes 226 off the width and 188 off the height, so the two areas are not each
  // other turned round.
  EXPECT_NEAR(settings.ContentWidth(), 914.52, 1e-9);
  EXPECT_NEAR(settings.ContentHeight(), 567.7, 1e-9);
  settings.SetOrientation(poPortrait);
  EXPECT_EQ(settings.Caption(), QStringLiteral("A4 21.00x29.70 cm portrait"));
  EXPECT_NEAR(settings.ContentWidth(), 567.7, 1e-9);
  EXPECT_NEAR(settings.ContentHeight(), 934.52, 1e-9);
}

TEST_F(PageSettingsTest, AssignCopiesEverything) {
  TPageSettings source;
  source.PageSize().Assign(sizes.Items(2));
  source.SetOrientation(poPortrait);
  source.SetMeasureUnit(umInches);
  source.Margins().LeftPx = 96;
  TPageSettings copy;
  copy.Assign(source);
  EXPECT_EQ(copy.PageSize().Name, QStringLiteral("Letter"));
  EXPECT_EQ(copy.Orientation(), poPortrait);
  EXPECT_EQ(copy.MeasureUnit(), umInches);
  // Changing the source after the copy shows that the two do not share their margins.
  source.Margins().LeftPx = 10;
  EXPECT_DOUBLE_EQ(copy.Margins().LeftPx, 96);
}

TEST_F(PageSettingsTest, ConvertUnitUsesTheFactorTable) {
  EXPECT_DOUBLE_EQ(ConvertUnit(umInches, umPixels, 2), 192);
  // The expected value is written as a product with the table's factor, so that it is compared
  // with the same arithmetic and not with a rounded 1.
  EXPECT_DOUBLE_EQ(ConvertUnit(umCm, umInches, 2.54), 2.54 * 0.3937007874015748);
  EXPECT_DOUBLE_EQ(ConvertUnit(umPixels, umCm, 96), 2.54);
}

}  // namespace
