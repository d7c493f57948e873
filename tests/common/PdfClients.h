#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

// Reading our PDF output with poppler and qpdf.
namespace pdfclients {

struct TWord {
  int Page = 0;  // from 1
  QString Text;
  double XMin = 0;  // points from the page's top-left corner
  double YMin = 0;
  double XMax = 0;
  double YMax = 0;
};

// Every word with its box (pdftotext -bbox).
std::vector<TWord> Words(const QString& pdf);
// The words of one page whose text is exactly text.
std::vector<TWord> Find(const std::vector<TWord>& words, const QString& text, int page = 0);
// pdftotext -layout of a page range (0: all).
QString Text(const QString& pdf, int first = 0, int last = 0);
// pdftotext -layout of each page.
QStringList PageTexts(const QString& pdf);
// pdfinfo's "Key: value" lines.
QMap<QString, QString> Info(const QString& pdf);
// pdffonts's table rows below the header.
QStringList Fonts(const QString& pdf);
// qpdf --json.
QJsonObject Json(const QString& pdf);
struct TOutlineEntry {
  QString Title;
  int Page = 0;  // from 1
};
// The top of the document outline (qpdf), with the page each entry points at.
std::vector<TOutlineEntry> Outline(const QString& pdf);
// A page rendered at 96 dpi, so that pixels are the engine's pixels.
struct TPageImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;  // 0xRRGGBB, row by row
  std::uint32_t Pixel(int x, int y) const {
    return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                  static_cast<std::size_t>(x)];
  }
  // The first and last rows with a dark pixel (the ink of text) between
  // columns left and right (exclusive); -1, -1 when there is none.
  std::pair<int, int> InkRows(int left, int right, int top, int bottom) const;
};
TPageImage Render(const QString& pdf, int page);
// The colour (0xRRGGBB) of one pixel of a page rendered at 96 dpi.
std::uint32_t Pixel(const QString& pdf, int page, int x, int y);

}  // namespace pdfclients
