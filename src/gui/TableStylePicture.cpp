#include "gui/TableStylePicture.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

namespace {

// The colours of the report's tables.
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kWhite(Qt::white);
const QColor kInk(Qt::black);

// Cells at least this tall carry text; smaller ones a line in its place.
constexpr int kTextCellHeight = 10;

// Edges of n equal parts of length, the last one ending on the last pixel so
// that a border line there stays inside the picture.
int edge(int i, int n, int length) {
  return (2 * i * (length - 1) + n) / (2 * n);
}

QString cellText(int row, int column) {
  if (row == 0) return QString(QChar(u'A' + column % 26));
  if (column == 0) return QString::number(row);
  return QString::number((row * 37 + column * 11) % 90 + 10);
}

QColor fillOf(int colors, int row, int column) {
  if (colors == 1) return row % 2 == 0 ? kSilver : kWhite;
  if (colors == 2) return column % 2 == 0 ? kSilver : kWhite;
  return kWhite;
}

void drawCellContent(QPainter& painter, const QRect& cell, int row, int column) {
  if (cell.height() >= kTextCellHeight) {
    QFont font = painter.font();
    font.setPixelSize(std::max(6, std::min(cell.height() - 3, 10)));
    font.setBold(row == 0);
    painter.setFont(font);
    painter.setPen(kInk);
    painter.drawText(cell, Qt::AlignCenter, cellText(row, column));
    return;
  }
  // A line for the text: thicker in the bold header row.
  const int thickness = row == 0 ? 2 : 1;
  const int width = std::max(2, cell.width() / 2);
  const QRect text(cell.center().x() - width / 2 + 1, cell.center().y() - thickness / 2 + 1, width,
                   thickness);
  painter.fillRect(text, row == 0 ? kInk : QColor(0x50, 0x50, 0x50));
}

}  // namespace

int TableStyleIndex(int colors, int border) {
  return std::clamp(colors, 0, 2) + (border == 1 ? 3 : 0);
}

QPixmap TableStylePicture(int index, QSize size, int bodyRows, int columns) {
  QPixmap picture(size);
  picture.fill(kWhite);
  const int rows = std::max(1, bodyRows + 1);
  columns = std::max(1, columns);
  const int colors = std::clamp(index, 0, kTableStyleCount - 1) % 3;
  const bool border = index >= 3;

  QPainter painter(&picture);
  for (int row = 0; row < rows; ++row) {
    const int top = edge(row, rows, size.height());
    const int bottom = edge(row + 1, rows, size.height());
    for (int column = 0; column < columns; ++column) {
      const int left = edge(column, columns, size.width());
      const int right = edge(column + 1, columns, size.width());
      const QRect cell(left, top, right - left + 1, bottom - top + 1);
      painter.fillRect(cell, fillOf(colors, row, column));
      // The content keeps clear of the border lines around it.
      drawCellContent(painter, cell.adjusted(1, 1, -1, -1), row, column);
    }
  }
  if (border) {
    painter.setPen(kInk);
    for (int row = 0; row <= rows; ++row) {
      const int y = edge(row, rows, size.height());
      painter.drawLine(0, y, size.width() - 1, y);
    }
    for (int column = 0; column <= columns; ++column) {
      const int x = edge(column, columns, size.width());
      painter.drawLine(x, 0, x, size.height() - 1);
    }
  }
  return picture;
}
