// Hostile pictures: a PNG that claims ten gigapixels and metafiles whose
// records claim 0xFFFFFFFF bytes (or words).

#include <QFileInfo>

#include "common/PdfClients.h"
#include "common/TestSupport.h"
#include "hostile/HostileFiles.h"
#include "hostile/HostileWorkspace.h"

namespace {

TEST(HostilePictures, APngClaimingTenGigapixelsIsRefusedNamingTheFile) {
  THostileWorkspace w;
  const QByteArray png = hostilefiles::PngClaiming(100000, 100000);
  w.Write(QStringLiteral("content/pictures/huge.png"), png);
  w.WriteIndex({{QStringLiteral("Huge"), QStringLiteral("pictures/huge.png")}});
  const QString file = w.Path(QStringLiteral("content/pictures/huge.png"));
  for (const char* format : {"rtf", "pdf"}) {
    SCOPED_TRACE(format);
    const THostileWorkspace::TRun run = RunGuarded(w, QString::fromLatin1(format));
    ExpectFailureNaming(run, 1, file);
    EXPECT_TRUE(run.Stderr.contains("100000 x 100000")) << run.Stderr.toStdString();
  }
  // The HTML report links PNG files as they are, without decoding them.
  const THostileWorkspace::TRun html =
      RunGuarded(w, QStringLiteral("html"), {QStringLiteral("--keep-content")});
  ExpectSuccess(html);
  EXPECT_EQ(testsupport::ReadFile(w.ReportPath(QStringLiteral("html")) +
                                  QStringLiteral("/content/huge.png")),
            png);
}

// Just below the graphics library's 32,767-pixel limit, its PDF output
// aborted: such a picture is drawn, in every format.
TEST(HostilePictures, APngNearTheGraphicsLimitIsDrawn) {
  for (const char* format : {"pdf", "rtf", "html"}) {
    SCOPED_TRACE(format);
    THostileWorkspace w;
    w.Write(QStringLiteral("content/pictures/strip.png"), hostilefiles::Png(32760, 480, 0x0000FF));
    w.WriteIndex({{QStringLiteral("Strip"), QStringLiteral("pictures/strip.png")}});
    ExpectSuccess(RunGuarded(w, QString::fromLatin1(format)));
    if (QLatin1String(format) != QLatin1String("pdf")) continue;
    // The strip stands on the last page, across the middle, in its blue.
    const QString pdf = w.ReportPath(QStringLiteral("pdf"));
    const pdfclients::TPageImage page =
        pdfclients::Render(pdf, pdfclients::Info(pdf).value(QStringLiteral("Pages")).toInt());
    bool blue = false;
    for (int y = 0; y < page.Height && !blue; ++y) {
      const std::uint32_t rgb = page.Pixel(page.Width / 2, y);
      blue = (rgb >> 16) < 0x20 && ((rgb >> 8) & 0xFF) < 0x20 && (rgb & 0xFF) > 0xE0;
    }
    EXPECT_TRUE(blue) << "no blue strip across the page ";
  }
}

TEST(HostilePictures, MetafileRecordsOfFourGigabytesDrawWhatCanBeDrawn) {
  for (const auto& [name, data] :
       {std::pair{QStringLiteral("bad.emf"), hostilefiles::EmfWithHugeRecord()},
        std::pair{QStringLiteral("bad.wmf"), hostilefiles::WmfWithHugeRecord()}}) {
    for (const char* format : {"rtf", "pdf", "html"}) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(name, QLatin1String(format)).toStdString());
      THostileWorkspace w;
      w.Write(QStringLiteral("content/pictures/") + name, data);
      w.WriteIndex({{QStringLiteral("Plot"), QStringLiteral("pictures/") + name}});
      const THostileWorkspace::TRun run = RunGuarded(w, QString::fromLatin1(format));
      ExpectSuccess(run);
      EXPECT_TRUE(QFileInfo::exists(w.ReportPath(QString::fromLatin1(format))));
    }
  }
}

}  // namespace
