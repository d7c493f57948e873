/*
 * Paints a picture of the Earth and the Moon in code, without an image file. EarthPicture lays the
 * layers from back to front: space, stars, air, ocean, land, clouds, shade and Moon, so a change
 * of order changes what covers what. Land outlines are lists of degrees that TGlobe projects onto
 * the disc. Sizes follow mostly from the picture's width; the numbers in the comments below are
 * for 100 by 300 pixels, where the globe has radius 46 and centre (50, 108).
 */
#include "gui/EarthPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>

namespace {

// Degrees, with east and north positive.
struct TLonLat {
  double Lon, Lat;
};

// Coastlines, coarse enough for a globe 100 pixels wide (degrees).
constexpr TLonLat kAfrica[] = {
    {-9, 35}, {-6, 36},  {10, 37},  {11, 33},  {20, 31},  {32, 31},  {34, 28},  {43, 12}, {51, 12},
    {42, -1}, {40, -10}, {35, -24}, {32, -29}, {20, -35}, {18, -30}, {12, -17}, {13, -6}, {9, 1},
    {9, 4},   {4, 6},    {-8, 4},   {-13, 8},  {-17, 14}, {-17, 21}, {-13, 27}};
constexpr TLonLat kEurope[] = {{-9, 43}, {-9, 37}, {-2, 36}, {3, 42},  {9, 44},  {12, 42}, {16, 38},
                               {18, 40}, {23, 37}, {26, 40}, {40, 41}, {45, 45}, {50, 50}, {40, 58},
                               {30, 62}, {28, 70}, {18, 70}, {10, 63}, {5, 60},  {10, 57}, {8, 54},
                               {4, 52},  {-2, 48}, {-4, 48}, {-1, 44}};
constexpr TLonLat kBritain[] = {{-5, 50}, {1, 51},  {2, 53},  {-2, 56},
                                {-3, 58}, {-6, 58}, {-5, 55}, {-4, 52}};
constexpr TLonLat kArabia[] = {{35, 29}, {39, 22}, {43, 13}, {52, 16}, {56, 18},
                               {59, 22}, {56, 26}, {51, 24}, {48, 30}, {40, 33}};
constexpr TLonLat kMadagascar[] = {{44, -25}, {47, -25}, {50, -15}, {49, -12}, {44, -17}};
constexpr TLonLat kSouthAmerica[] = {{-35, -5},  {-40, -3},  {-50, 0},   {-52, 5},   {-60, 8},
                                     {-72, 12},  {-77, 8},   {-80, 0},   {-75, -15}, {-70, -20},
                                     {-70, -30}, {-72, -40}, {-75, -50}, {-68, -55}, {-65, -45},
                                     {-58, -38}, {-48, -26}, {-40, -22}, {-39, -13}};

class TGlobe {
 public:
  TGlobe(QPointF centre, double radius) : centre_(centre), radius_(radius) {}

  // Orthographic view from above 15 degrees east, 12 degrees north; a
  // point on the far side is put on the rim, which is enough for outlines
  // that only just pass behind the globe.
  QPointF Project(TLonLat point) const {
    constexpr double kDegree = std::numbers::pi / 180;
    // The view point itself (15, 12) gives x = 0, y = 0 and facing = 1, so it lands on the centre.
    // For (-80, 0) the turned longitude is -95 degrees and facing is about -0.09, so the point is
    // behind the globe and is moved out to the rim at the left.
    const double lon = (point.Lon - 15) * kDegree, lat = point.Lat * kDegree;
    const double lat0 = 12 * kDegree;
    double x = std::cos(lat) * std::sin(lon);
    double y = std::cos(lat0) * std::sin(lat) - std::sin(lat0) * std::cos(lat) * std::cos(lon);
    const double facing =
        std::sin(lat0) * std::sin(lat) + std::cos(lat0) * std::cos(lat) * std::cos(lon);
    if (facing < 0) {
      const double length = std::hypot(x, y);
      // At the point exactly opposite the viewer both x and y can be zero, and there is no
      // direction to stretch.
      if (length > 0) x /= length, y /= length;
    }
    // The painter's y axis points down, so north needs the minus sign.
    return centre_ + QPointF(x * radius_, -y * radius_);
  }

  // The array's length is deduced, so the coastlines may have different numbers of points.
  // drawPolygon joins the last point to the first.
  template <std::size_t N>
  QPolygonF Outline(const TLonLat (&points)[N]) const {
    QPolygonF polygon;
    for (const TLonLat& point : points)
      polygon << Project(point);
    return polygon;
  }

 private:
  QPointF centre_;
  double radius_;
};

void drawStars(QPainter& painter, QSize size) {
  // A fixed sequence, so the sky is the same at every start.
  std::uint32_t seed = 20261215;
  auto next = [&seed] {
    // The unsigned arithmetic wraps at 32 bits, which the sequence relies on. The low bits of such
    // a generator repeat after short periods, so the lowest eight are dropped.
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int i = 0; i < 70; ++i) {
    // Each star takes four numbers in a fixed order: x, y, brightness and size. Another draw in
    // between would change the whole sky. The width and height must not be zero, as they are
    // divisors here.
    const double x = next() % static_cast<unsigned>(size.width());
    const double y = next() % static_cast<unsigned>(size.height());
    // The brightness lies between 120 and 255; blue is raised by up to 20 for a cool tint.
    const int brightness = 120 + static_cast<int>(next() % 136);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(brightness, brightness, std::min(255, brightness + 20)));
    const double r = next() % 5 == 0 ? 0.9 : 0.5;
    painter.drawEllipse(QPointF(x, y), r, r);
  }
}

void drawLand(QPainter& painter, const TGlobe& globe, double radius, QPointF centre) {
  // The gradient runs in picture coordinates, not along the outline: from y 80.4 to 154, with the
  // stop at 0.6 near y 125. Moving the view point would need new stops.
  QLinearGradient africa(centre.x(), centre.y() - radius * 0.6, centre.x(), centre.y() + radius);
  africa.setColorAt(0.0, QColor(0xd2, 0xb0, 0x74));  // the Sahara
  africa.setColorAt(0.45, QColor(0xb8, 0x9a, 0x5c));
  africa.setColorAt(0.6, QColor(0x4f, 0x7d, 0x38));  // the rain forest
  africa.setColorAt(1.0, QColor(0x6b, 0x86, 0x45));
  painter.setPen(QPen(QColor(0x3c, 0x5a, 0x2c, 120), 0.6));
  painter.setBrush(africa);
  painter.drawPolygon(globe.Outline(kAfrica));
  painter.setBrush(QColor(0x5d, 0x84, 0x42));
  painter.drawPolygon(globe.Outline(kEurope));
  painter.drawPolygon(globe.Outline(kBritain));
  painter.drawPolygon(globe.Outline(kMadagascar));
  painter.drawPolygon(globe.Outline(kSouthAmerica));
  painter.setBrush(QColor(0xc9, 0xa8, 0x6e));
  painter.drawPolygon(globe.Outline(kArabia));
}

void drawClouds(QPainter& painter, QPointF centre, double radius) {
  painter.setPen(Qt::NoPen);
  // X and Y are the offset from the globe's centre and W and H the full axes, all as fractions of
  // the radius; Angle is in degrees, clockwise. The first cloud sits 25.3 pixels left of and above
  // the centre, with half axes of 11.5 and 2.76.
  const struct {
    double X, Y, W, H, Angle;
  } clouds[] = {{-0.55, -0.55, 0.5, 0.12, -25}, {0.1, -0.72, 0.6, 0.1, 10},
                {0.35, 0.05, 0.35, 0.1, 35},    {-0.3, 0.45, 0.55, 0.09, -15},
                {0.2, 0.75, 0.5, 0.08, 5},      {-0.7, 0.1, 0.25, 0.18, 60}};
  for (const auto& cloud : clouds) {
    // Translation and rotation add up, so each cloud starts again from the saved state.
    painter.save();
    painter.translate(centre + QPointF(cloud.X * radius, cloud.Y * radius));
    painter.rotate(cloud.Angle);
    painter.setBrush(QColor(255, 255, 255, 110));
    painter.drawEllipse(QPointF(0, 0), cloud.W * radius / 2, cloud.H * radius / 2);
    painter.restore();
  }
}

}  // namespace

QPixmap EarthPicture(QSize size) {
  QPixmap picture(size);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  QLinearGradient space(0, 0, 0, size.height());
  space.setColorAt(0, QColor(0x01, 0x02, 0x08));
  space.setColorAt(1, QColor(0x0a, 0x14, 0x30));
  // A new pixmap has undefined contents; this fill covers all of it.
  painter.fillRect(picture.rect(), space);
  drawStars(painter, size);

  const double radius = size.width() / 2.0 - 4;
  const QPointF centre(size.width() / 2.0, size.height() * 0.36);

  // The thin blue air around the globe.
  QRadialGradient air(centre, radius + 6);
  // The colour is strongest at the globe's rim, at 46/52 or about 0.88 of the gradient, and fades
  // out 6 pixels further. The ocean covers the part inside.
  air.setColorAt(radius / (radius + 6), QColor(0x7f, 0xb8, 0xff, 170));
  air.setColorAt(1, QColor(0x7f, 0xb8, 0xff, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(air);
  painter.drawEllipse(centre, radius + 6, radius + 6);

  QPainterPath disc;
  disc.addEllipse(centre, radius, radius);
  // The clip cuts land and clouds at the globe's edge. It must be lifted again before the Moon,
  // which lies outside the disc; restore also brings back the empty pen that drawLand replaced.
  painter.save();
  painter.setClipPath(disc);
  QRadialGradient ocean(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.4);
  ocean.setColorAt(0, QColor(0x3d, 0x8c, 0xd9));
  ocean.setColorAt(0.7, QColor(0x12, 0x4a, 0x96));
  ocean.setColorAt(1, QColor(0x06, 0x22, 0x52));
  painter.fillPath(disc, ocean);
  drawLand(painter, TGlobe(centre, radius), radius, centre);
  drawClouds(painter, centre, radius);
  // Sunlight from the upper left: the far side fades into the night.
  QRadialGradient light(centre - QPointF(radius * 0.45, radius * 0.45), radius * 1.9);
  light.setColorAt(0, QColor(255, 255, 255, 40));
  light.setColorAt(0.45, QColor(0, 0, 0, 0));
  light.setColorAt(0.8, QColor(0, 0, 20, 150));
  light.setColorAt(1, QColor(0, 0, 20, 220));
  // Painted after land and clouds, so that the shade falls on them as well.
  painter.fillPath(disc, light);
  painter.restore();

  // The Moon, small and far below.
  const QPointF moon(size.width() * 0.72, size.height() * 0.8);
  const double moonRadius = size.width() * 0.09;
  QRadialGradient moonLight(moon - QPointF(moonRadius * 0.4, moonRadius * 0.4), moonRadius * 1.5);
  moonLight.setColorAt(0, QColor(0xee, 0xee, 0xe8));
  moonLight.setColorAt(0.6, QColor(0xa8, 0xa8, 0xa2));
  moonLight.setColorAt(1, QColor(0x30, 0x30, 0x34));
  painter.setBrush(moonLight);
  painter.drawEllipse(moon, moonRadius, moonRadius);
  painter.setBrush(QColor(0x80, 0x80, 0x7c, 120));
  // The offsets are fractions of the Moon's radius; even the farthest crater ends at about 0.6 of
  // it, so none needs clipping.
  for (const QPointF crater : {QPointF(-0.3, -0.1), QPointF(0.25, 0.3), QPointF(0.1, -0.4)})
    painter.drawEllipse(moon + crater * moonRadius, moonRadius * 0.18, moonRadius * 0.18);
  return picture;
}
