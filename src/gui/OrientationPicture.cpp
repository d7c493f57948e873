/*
 * Draws a small sheet of paper, upright or lying, with a folded corner and text lines. All
 * measures derive from the picture's height, and the painting goes from back to front: shadow,
 * sheet, fold, text. A later layer covers an earlier one, so the order matters.
 */
#include "gui/OrientationPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// The sheet's sides as parts of the picture's height: A4 held upright is
// about 0.7 times as wide as it is high.
constexpr double kLongSide = 0.9;
constexpr double kShortSide = 0.64;

void drawTextLines(QPainter& painter, const QRectF& area) {
  painter.setPen(QPen(QColor(0x5a, 0x6e, 0x8c), 1.0));
  const double gap = 3.0;
  // An area 23 high gives 7 lines; one lower than the gap gives none.
  const int lines = static_cast<int>(area.height() / gap);
  for (int i = 0; i < lines; ++i) {
    // Paragraph ends are shorter.
    const double length = (i % 4 == 3) ? area.width() * 0.55 : area.width();
    const double y = area.top() + i * gap + 0.5;
    painter.drawLine(QPointF(area.left(), y), QPointF(area.left() + length, y));
  }
}

}  // namespace

QPixmap OrientationPicture(TPrinterOrientation orientation, QSize size) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, false);

  const double unit = size.height();
  double w = unit * kShortSide;
  double h = unit * kLongSide;
  if (orientation == poLandscape) {
    // In a 40 by 40 picture the lying sheet would be 41.4 wide, so it is capped at 38, leaving a
    // pixel on either side.
    w = std::min(unit * kLongSide * 1.15, size.width() - 2.0);
    h = unit * kShortSide;
  }
  const QRectF sheet(std::floor((size.width() - w) / 2) + 0.5,
                     std::floor((size.height() - h) / 2) + 0.5, std::floor(w), std::floor(h));
  const double fold = std::round(unit * 0.18);

  QPainterPath outline;
  outline.moveTo(sheet.topLeft());
  outline.lineTo(sheet.right() - fold, sheet.top());
  outline.lineTo(sheet.right(), sheet.top() + fold);
  outline.lineTo(sheet.bottomRight());
  outline.lineTo(sheet.bottomLeft());
  outline.closeSubpath();
  // A soft shadow below and to the right.
  painter.fillPath(outline.translated(2, 2), QColor(0, 0, 0, 50));
  // The white sheet covers the shadow except for the two-pixel strip that sticks out.
  painter.fillPath(outline, Qt::white);
  painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.0));
  painter.drawPath(outline);

  // The path stays open: filling closes it along the diagonal, while drawing strokes just the two
  // straight edges, the outline having drawn the diagonal already.
  QPainterPath corner;
  corner.moveTo(sheet.right() - fold, sheet.top());
  corner.lineTo(sheet.right() - fold, sheet.top() + fold);
  corner.lineTo(sheet.right(), sheet.top() + fold);
  painter.fillPath(corner, QColor(0xc8, 0xc8, 0xc8));
  painter.drawPath(corner);

  const double inset = std::max(3.0, std::round(unit * 0.1));
  const QRectF text(sheet.left() + inset, sheet.top() + fold + 2, sheet.width() - 2 * inset,
                    sheet.height() - fold - 2 - inset);
  drawTextLines(painter, text);
  return picture;
}
