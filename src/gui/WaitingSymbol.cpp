/*
 * Paints an hourglass on a transparent square pixmap. The shapes are laid out on a grid of 32 by
 * 32 units and painted back to front: plates, glass, then sand, so the order of the calls matters.
 */
#include "gui/WaitingSymbol.h"

#include <QPainter>
#include <QPainterPath>

QPixmap WaitingSymbol(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // Scales pen widths too: at size 64 the outline of 1.2 units is 2.4 pixels wide.
  painter.scale(size / 32.0, size / 32.0);

  const QColor frame(0x5A, 0x3E, 0x1B);
  const QColor glass(0xE8, 0xF1, 0xF8);
  const QColor sand(0xE0, 0xA8, 0x3A);
  // The two plates.
  painter.setPen(Qt::NoPen);
  painter.setBrush(frame);
  painter.drawRoundedRect(QRectF(6, 2, 20, 3), 1, 1);
  painter.drawRoundedRect(QRectF(6, 27, 20, 3), 1, 1);
  // The glass: two bulbs meeting at a narrow neck.
  QPainterPath bulbs;
  bulbs.moveTo(9, 5);
  bulbs.lineTo(23, 5);
  bulbs.cubicTo(23, 11, 17.5, 14, 17, 16);
  bulbs.cubicTo(17.5, 18, 23, 21, 23, 27);
  bulbs.lineTo(9, 27);
  bulbs.cubicTo(9, 21, 14.5, 18, 15, 16);
  bulbs.cubicTo(14.5, 14, 9, 11, 9, 5);
  painter.setBrush(glass);
  painter.setPen(QPen(frame, 1.2));
  painter.drawPath(bulbs);
  // Sand left in the top bulb, a thin stream, and a heap below.
  painter.setPen(Qt::NoPen);
  painter.setBrush(sand);
  QPainterPath top;
  top.moveTo(11.5, 10);
  top.lineTo(20.5, 10);
  top.cubicTo(19, 13, 16.6, 14.5, 16, 15.5);
  top.cubicTo(15.4, 14.5, 13, 13, 11.5, 10);
  painter.drawPath(top);
  // Centred on x = 16 inside the neck, and long enough to end inside the heap, whose top is at
  // 21.5.
  painter.drawRect(QRectF(15.6, 15.5, 0.8, 8));
  QPainterPath heap;
  heap.moveTo(10, 26.4);
  heap.cubicTo(12, 22, 14.5, 21.5, 16, 21.5);
  heap.cubicTo(17.5, 21.5, 20, 22, 22, 26.4);
  heap.closeSubpath();
  painter.drawPath(heap);
  return picture;
}
