#pragma once

#include <QPixmap>
#include <QSize>

// The pictures of the six table styles, as the report draws its tables: a
// bold header row, then body rows; silver and white rows or columns taking
// turns (the header row is a silver row, the first column a silver column);
// black cell borders or none. Index = colour scheme (0 none, 1 alternating
// rows, 2 alternating columns) + 3 when the cells have borders.
inline constexpr int kTableStyleCount = 6;

// A picture of the given size with a header row and bodyRows rows of
// columns cells. Cells tall enough for text show numbers (the header row
// letters); smaller ones show a short line in place of the text.
QPixmap TableStylePicture(int index, QSize size, int bodyRows, int columns);

// The index of the picture that shows a table style.
int TableStyleIndex(int colors, int border);
