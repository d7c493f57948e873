// Pictures of the HTML report whose files share a name in different
// folders of the content directory: each chapter's page shows its own
// picture, as Chromium decodes it, no wider than the window, under a title
// naming the report and the chapter. A metafile is drawn as wide as pages
// show pictures at most.

#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>
#include <QtEndian>
#include <cstdint>
#include <cstdlib>

#include "common/BrowserClient.h"
#include "common/PngFiles.h"
#include "e2e/BatchFixture.h"

namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 6;

// A picture whose every pixel tells where it is and which picture it is.
std::vector<std::uint32_t> pattern(std::uint32_t tint) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      pixels.push_back(tint ^ static_cast<std::uint32_t>((x * 30) << 8 | y * 40));
  return pixels;
}

void putWords(QByteArray& bytes, std::initializer_list<int> words) {
  for (const int word : words) {
    char le[2];
    qToLittleEndian(static_cast<std::uint16_t>(word), le);
    bytes.append(le, 2);
  }
}

// A placeable metafile of kWidth x kHeight pixels at 96 dpi filled with one
// colour (0xRRGGBB): a solid brush, no pen, a rectangle past the edges.
QByteArray solidMetafile(std::uint32_t rgb) {
  const int colorLow = static_cast<int>((rgb >> 16 & 0xFF) | (rgb & 0xFF00));  // 0x00BBGGRR
  const int colorHigh = static_cast<int>(rgb & 0xFF);
  QByteArray records;
  putWords(records, {7, 0, 0x02FC, 0, colorLow, colorHigh, 0});  // CREATEBRUSHINDIRECT
  putWords(records, {4, 0, 0x012D, 0});                          // SELECTOBJECT
  putWords(records, {8, 0, 0x02FA, 5, 0, 0, 0, 0});              // CREATEPENINDIRECT, null
  putWords(records, {4, 0, 0x012D, 1});
  putWords(records, {5, 0, 0x020B, 0, 0});                             // SETWINDOWORG
  putWords(records, {5, 0, 0x020C, kHeight, kWidth});                  // SETWINDOWEXT
  putWords(records, {7, 0, 0x041B, kHeight + 1, kWidth + 1, -1, -1});  // RECTANGLE
  putWords(records, {3, 0, 0});                                        // EOF
  QByteArray wmf;
  putWords(wmf, {0xCDD7, 0x9AC6, 0, 0, 0, kWidth, kHeight, 96, 0, 0});
  int checksum = 0;
  for (qsizetype i = 0; i < wmf.size(); i += 2)
    checksum ^= qFromLittleEndian<std::uint16_t>(wmf.constData() + i);
  putWords(wmf, {checksum});
  const int words = 9 + static_cast<int>(records.size() / 2);
  putWords(wmf, {1, 9, 0x0300, words & 0xFFFF, words >> 16, 2, 8, 0, 0});
  return wmf + records;
}

// The pixels (0xRRGGBB) of an image as the browser decoded them.
std::vector<std::uint32_t> decoded(const QJsonObject& image) {
  const QByteArray rgba =
      QByteArray::fromBase64(image.value(QStringLiteral("pixels")).toString().toLatin1());
  std::vector<std::uint32_t> pixels;
  for (qsizetype i = 0; i + 3 < rgba.size(); i += 4)
    pixels.push_back(static_cast<std::uint8_t>(rgba[i]) << 16 |
                     static_cast<std::uint8_t>(rgba[i + 1]) << 8 |
                     static_cast<std::uint8_t>(rgba[i + 2]));
  return pixels;
}

bool near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 2)
      return false;
  return true;
}

class HtmlPictures : public TBatchFixture {};

TEST_F(HtmlPictures, PicturesKeepTheirOwnPixelsAndFitTheWindowOnPagesNamedByChapter) {
  const std::vector<std::uint32_t> first = pattern(0x200000);
  const std::vector<std::uint32_t> second = pattern(0x00C0FF);
  const std::uint32_t metafileColor = 0x3366CC;
  const QByteArray firstPng = testsupport::PngOf(kWidth, kHeight, first);
  const QString index = MakeContent(
      QStringLiteral("content"),
      {{QStringLiteral("Run one"), QStringLiteral("run1/plot.png"), firstPng},
       {QStringLiteral("Run two"), QStringLiteral("run2/plot.png"),
        testsupport::PngOf(kWidth, kHeight, second)},
       {QStringLiteral("Run three"), QStringLiteral("run3/plot.wmf"), solidMetafile(metafileColor)},
       {QStringLiteral("Run one again"), QStringLiteral("run1/plot.png"), firstPng}});
  const testsupport::TRunResult run =
      Batch(Arguments(index) << QStringLiteral("--format") << QStringLiteral("html"));
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();

  const QString report = Output(QStringLiteral("Dam"));
  EXPECT_EQ(QDir(report + QStringLiteral("/content"))
                .entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name),
            (QStringList{QStringLiteral("plot.png"), QStringLiteral("plot_2.png"),
                         QStringLiteral("plot_3.png")}))
      << "the file shown twice is placed once";

  struct TExpected {
    QString Chapter;
    QString Name;
    std::vector<std::uint32_t> Pixels;  // none: the metafile, all of metafileColor
  };
  const std::vector<TExpected> expected = {
      {QStringLiteral("Run one"), QStringLiteral("plot.png"), first},
      {QStringLiteral("Run two"), QStringLiteral("plot_2.png"), second},
      {QStringLiteral("Run three"), QStringLiteral("plot_3.png"), {}},
      {QStringLiteral("Run one again"), QStringLiteral("plot.png"), first}};
  const QJsonObject record = browserclient::InspectReport(report + QStringLiteral("/index.html"),
                                                          Path(QStringLiteral("chromium")));
  // The most pixels wide a page shows a picture, as the style sheet says.
  static const QRegularExpression resize(QStringLiteral("\\.resize \\{width: (\\d+)px"));
  const int widest = resize
                         .match(QString::fromLatin1(
                             testsupport::ReadFile(report + QStringLiteral("/content/report.css"))))
                         .captured(1)
                         .toInt();
  ASSERT_GT(widest, kWidth);
  for (const TExpected& e : expected) {
    SCOPED_TRACE(e.Chapter.toStdString());
    QJsonObject page;
    for (const QJsonValue& each : record.value(QStringLiteral("pages")).toArray())
      if (each[QStringLiteral("chapterText")].toString().endsWith(e.Chapter))
        page = each.toObject();
    EXPECT_EQ(page[QStringLiteral("title")].toString(), QStringLiteral("Dam \u2013 ") + e.Chapter);
    const QJsonArray images = page[QStringLiteral("images")].toArray();
    ASSERT_EQ(images.size(), 1);
    const QJsonObject image = images[0].toObject();
    EXPECT_TRUE(
        image[QStringLiteral("src")].toString().endsWith(QStringLiteral("/content/") + e.Name))
        << image[QStringLiteral("src")].toString().toStdString();
    // Every picture shrinks to the window: nothing to scroll sideways.
    EXPECT_LE(image[QStringLiteral("shownWidth")].toDouble(),
              page[QStringLiteral("viewWidth")].toDouble());
    EXPECT_LE(page[QStringLiteral("scrollWidth")].toInt(),
              page[QStringLiteral("viewWidth")].toInt());
    if (e.Pixels.empty()) {
      // A drawing is rasterised as wide as the pages show pictures at most.
      EXPECT_EQ(image[QStringLiteral("naturalWidth")].toInt(), widest);
      const QJsonArray centre = image[QStringLiteral("centre")].toArray();
      ASSERT_EQ(centre.size(), 3);
      EXPECT_TRUE(near(static_cast<std::uint32_t>(centre[0].toInt() << 16 | centre[1].toInt() << 8 |
                                                  centre[2].toInt()),
                       metafileColor));
      continue;
    }
    const std::vector<std::uint32_t> pixels = decoded(image);
    ASSERT_EQ(pixels.size(), e.Pixels.size());
    int differing = 0;
    std::size_t firstDifference = 0;
    for (std::size_t i = pixels.size(); i-- > 0;)
      if (!near(pixels[i], e.Pixels[i])) ++differing, firstDifference = i;
    EXPECT_EQ(differing, 0) << "first at " << firstDifference << ": " << std::hex
                            << pixels[firstDifference] << " instead of "
                            << e.Pixels[firstDifference];
  }
}

}  // namespace
