/*
 * Reads PDF files by running poppler's and qpdf's programs and parsing what they print. The calls
 * go through run(), which throws when a program fails, so the parsers deal with output of
 * successful runs. Some functions build on others: PageTexts cuts up Text, Outline picks from
 * Json, and the free Pixel looks into a Render. Nothing is cached, so each of these calls starts
 * its program again, while Find and InkRows work on results already fetched.
 */
#include "common/PdfClients.h"

#include <cairo.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <stdexcept>

#include "common/TestSupport.h"

namespace pdfclients {

namespace {

QByteArray run(const QString& program, const QStringList& arguments) {
  const testsupport::TRunResult result = testsupport::Run(program, arguments);
  if (result.ExitCode != 0)
    throw std::runtime_error(
        (program + QStringLiteral(" failed: ") + QString::fromUtf8(result.Stderr)).toStdString());
  return result.Stdout;
}

// &amp; has to come last: "&amp;lt;" stands for the text "&lt;", and replacing &amp; first would
// turn it into "<".
QString unescape(QString text) {
  return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
      .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
      .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
      .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

}  // namespace

std::vector<TWord> Words(const QString& pdf) {
  const QString html = QString::fromUtf8(
      run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
  // Matches page starts and words in one pass, so that the order of the matches tells which page a
  // word is on. The word's text can stop at the first "<", since one within a word is escaped.
  static const QRegularExpression pageOrWord(QStringLiteral(
      R"re(<page |<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
  std::vector<TWord> words;
  int page = 0;
  for (const QRegularExpressionMatch& m : pageOrWord.globalMatch(html)) {
    if (m.captured(0) == QStringLiteral("<page ")) {
      // Counted before the page's words arrive, so the first page is 1.
      ++page;
      continue;
    }
    words.push_back({page, unescape(m.captured(5)), m.captured(1).toDouble(),
                     m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()});
  }
  return words;
}

std::vector<TWord> Find(const std::vector<TWord>& words, const QString& text, int page) {
  std::vector<TWord> found;
  for (const TWord& word : words)
    if (word.Text == text && (page == 0 || word.Page == page)) found.push_back(word);
  return found;
}

QString Text(const QString& pdf, int first, int last) {
  // The "-" put last among the arguments sends the text to standard output instead of a file.
  QStringList arguments{QStringLiteral("-layout")};
  if (first > 0) arguments << QStringLiteral("-f") << QString::number(first);
  if (last > 0) arguments << QStringLiteral("-l") << QString::number(last);
  arguments << pdf << QStringLiteral("-");
  return QString::fromUtf8(run(QStringLiteral("pdftotext"), arguments));
}

QStringList PageTexts(const QString& pdf) {
  QStringList pages = Text(pdf).split(QLatin1Char('\f'));
  // pdftotext ends each page with a form feed, so "one\ftwo\f" splits into three pieces, the last
  // one empty. At most one piece is removed, which keeps an empty last page in the count.
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

QMap<QString, QString> Info(const QString& pdf) {
  QMap<QString, QString> info;
  const QString text = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
  for (const QString& line : text.split(u'\n')) {
    // The first colon ends the key, so a value may hold more of them: "Title: A: B" gives "A: B"
    // for "Title".
    const qsizetype colon = line.indexOf(u':');
    if (colon > 0) info.insert(line.left(colon), line.mid(colon + 1).trimmed());
  }
  return info;
}

QStringList Fonts(const QString& pdf) {
  QStringList lines = QString::fromUtf8(run(QStringLiteral("pdffonts"), {pdf})).split(u'\n');
  // The output's final line break leaves an empty string, which would otherwise pass for a font.
  // The two lines skipped next are the column names and the dashes below them.
  lines.removeAll(QString());
  return lines.mid(2);
}

QJsonObject Json(const QString& pdf) {
  return QJsonDocument::fromJson(run(QStringLiteral("qpdf"), {QStringLiteral("--json"), pdf}))
      .object();
}

std::vector<TOutlineEntry> Outline(const QString& pdf) {
  std::vector<TOutlineEntry> entries;
  for (const QJsonValue& value : Json(pdf)[QStringLiteral("outlines")].toArray()) {
    const QJsonObject entry = value.toObject();
    // An entry whose destination is no page number gets page 0 from toInt.
    entries.push_back({entry[QStringLiteral("title")].toString(),
                       entry[QStringLiteral("destpageposfrom1")].toInt()});
  }
  return entries;
}

TPageImage Render(const QString& pdf, int page) {
  // The directory goes with this object on return or throw; by then cairo has read the whole
  // picture into memory.
  QTemporaryDir dir;
  const QString prefix = dir.filePath(QStringLiteral("page"));
  // -singlefile makes the output exactly page.png; without it pdftoppm would add the page number
  // to the name.
  run(QStringLiteral("pdftoppm"),
      {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
       QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
       QStringLiteral("-l"), QString::number(page), pdf, prefix});
  const QByteArray png = QFile::encodeName(prefix + QStringLiteral(".png"));
  cairo_surface_t* surface = cairo_image_surface_create_from_png(png.constData());
  // On failure cairo returns a surface with an error status, not a null pointer, and that surface
  // is released like any other.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw std::runtime_error("cannot read the rendered page");
  }
  cairo_surface_flush(surface);
  TPageImage image;
  image.Width = cairo_image_surface_get_width(surface);
  image.Height = cairo_image_surface_get_height(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  image.Pixels.reserve(static_cast<std::size_t>(image.Width) *
                       static_cast<std::size_t>(image.Height));
  // Rows are stride bytes apart, which may be more than 4 * Width. The mask drops the top byte,
  // alpha or unused, and leaves 0xRRGGBB.
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x)
      image.Pixels.push_back(*reinterpret_cast<const std::uint32_t*>(
                                 data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x) &
                             0xFFFFFF);
  cairo_surface_destroy(surface);
  return image;
}

std::pair<int, int> TPageImage::InkRows(int left, int right, int top, int bottom) const {
  std::pair<int, int> rows{-1, -1};
  // The area is clamped to the picture, so it may reach past the edges; an empty one gives -1, -1.
  for (int y = std::max(top, 0); y < std::min(bottom, Height); ++y)
    for (int x = std::max(left, 0); x < std::min(right, Width); ++x) {
      const std::uint32_t p = Pixel(x, y);
      // Dark means a mean of the three channels below 128: pure red, with a sum of 255, counts,
      // and the grey 128, 128, 128, with 384, does not.
      if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128) {
        if (rows.first < 0) rows.first = y;
        rows.second = y;
        // One dark pixel settles the row.
        break;
      }
    }
  return rows;
}

std::uint32_t Pixel(const QString& pdf, int page, int x, int y) {
  // Renders the whole page for one pixel; for several pixels of a page, keep one Render result and
  // ask that.
  return Render(pdf, page).Pixel(x, y);
}

}  // namespace pdfclients
