// The six table-style pictures show what the report draws: a header row,
// silver rows or columns taking turns, black cell borders or none.

#include <gtest/gtest.h>

#include <QImage>

#include "gui/TableStylePicture.h"

namespace {

const QRgb kSilver = qRgb(0xC0, 0xC0, 0xC0);
const QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);
const QRgb kBlack = qRgb(0, 0, 0);

struct TStyleCase {
  int Index;
  QRgb HeaderFirstColumn, HeaderSecondColumn, FirstRowFirstColumn, SecondRowSecondColumn;
  bool Borders;
};

class TableStylePictureTest : public ::testing::TestWithParam<TStyleCase> {};

// The dialog's picture: 126 x 144, a header row and twelve rows in four
// columns; cells of 31 x 11 pixels, so (x, y) below lie in a cell's corner,
// clear of its text and of the border line.
TEST_P(TableStylePictureTest, FillsAndBordersFollowTheStyle) {
  const TStyleCase& style = GetParam();
  const QImage picture = TableStylePicture(style.Index, QSize(126, 144), 12, 4)
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(picture.size(), QSize(126, 144));
  const auto at = [&picture](int column, int row) {
    return picture.pixel(column * 31 + 3, row * 11 + 2) | 0xFF000000u;
  };
  EXPECT_EQ(at(0, 0), style.HeaderFirstColumn);
  EXPECT_EQ(at(1, 0), style.HeaderSecondColumn);
  EXPECT_EQ(at(0, 1), style.FirstRowFirstColumn);
  EXPECT_EQ(at(1, 2), style.SecondRowSecondColumn);
  // The outer frame and a line between two cells.
  EXPECT_EQ(picture.pixel(0, 70) == kBlack, style.Borders);
  EXPECT_EQ(picture.pixel(60, 143) == kBlack, style.Borders);
  int innerLine = 0;
  for (int y = 1; y < 143; ++y)
    innerLine += picture.pixel(31, y) == kBlack;
  EXPECT_EQ(innerLine == 142, style.Borders) << innerLine;
}

INSTANTIATE_TEST_SUITE_P(SixStyles, TableStylePictureTest,
                         ::testing::Values(TStyleCase{0, kWhite, kWhite, kWhite, kWhite, false},
                                           TStyleCase{1, kSilver, kSilver, kWhite, kSilver, false},
                                           TStyleCase{2, kSilver, kWhite, kSilver, kWhite, false},
                                           TStyleCase{3, kWhite, kWhite, kWhite, kWhite, true},
                                           TStyleCase{4, kSilver, kSilver, kWhite, kSilver, true},
                                           TStyleCase{5, kSilver, kWhite, kSilver, kWhite, true}));

int darkPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      count += qGray(image.pixel(x, y)) < 100;
  return count;
}

TEST(TableStylePictureTest, EveryCellShowsItsText) {
  // Tall cells carry numbers, small ones a line in place of the text.
  for (const QSize size : {QSize(126, 144), QSize(108, 37)}) {
    const int bodyRows = size.height() > 100 ? 12 : 3;
    const QImage picture = TableStylePicture(0, size, bodyRows, 4).toImage();
    const int rowHeight = size.height() / (bodyRows + 1);
    const int columnWidth = size.width() / 4;
    for (int row = 0; row <= bodyRows; ++row)
      for (int column = 0; column < 4; ++column)
        EXPECT_GT(darkPixels(picture,
                             QRect(column * columnWidth, row * rowHeight, columnWidth, rowHeight)),
                  0)
            << size.width() << " row " << row << " column " << column;
  }
}

TEST(TableStylePictureTest, IndexOfAStyle) {
  EXPECT_EQ(TableStyleIndex(0, 0), 0);
  EXPECT_EQ(TableStyleIndex(2, 0), 2);
  EXPECT_EQ(TableStyleIndex(1, 1), 4);
  EXPECT_EQ(TableStyleIndex(2, 1), 5);
  // A stored value out of range still names a picture.
  EXPECT_EQ(TableStyleIndex(7, 1), 5);
}

}  // namespace
