// Hostile pictures: a PNG that claims ten gigapixels and metafiles whose
// records claim 0xFFFFFFFF bytes (or words).

#include <QFileInfo>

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
