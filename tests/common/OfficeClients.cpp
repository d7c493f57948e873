/*
 * Runs LibreOffice and pdfimages as separate programs and turns what they leave, a file or a
 * printed table, into values for the tests. Images is ImagesAndMasks with a filter on the type
 * column.
 */
#include "common/OfficeClients.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <stdexcept>

#include "common/TestSupport.h"

namespace officeclients {

QString ConvertToPdf(const QString& document, const QString& outputDir, const QString& profileDir) {
  // LibreOffice expects the profile as a file URL, not as a plain path.
  const testsupport::TRunResult run = testsupport::Run(
      QStringLiteral("soffice"),
      {QStringLiteral("--headless"),
       QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profileDir).toString(),
       QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), outputDir,
       document},
      180000);
  // Just the last suffix is replaced: "a.b.rtf" becomes "a.b.pdf".
  const QString pdf =
      QDir(outputDir).filePath(QFileInfo(document).completeBaseName() + QStringLiteral(".pdf"));
  // The exit code is not enough, as soffice can end with 0 without having written a file.
  if (run.ExitCode != 0 || !QFileInfo(pdf).isFile())
    throw std::runtime_error("LibreOffice did not convert " + document.toStdString() + ": " +
                             run.Stderr.toStdString());
  return pdf;
}

std::vector<TPdfImage> ImagesAndMasks(const QString& pdf) {
  const testsupport::TRunResult run =
      testsupport::Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  if (run.ExitCode != 0) throw std::runtime_error("pdfimages failed: " + run.Stderr.toStdString());
  std::vector<TPdfImage> images;
  // page num type width height ...; two header lines.
  const QStringList lines = QString::fromUtf8(run.Stdout).split(QLatin1Char('\n'));
  for (qsizetype i = 2; i < lines.size(); ++i) {
    const QStringList columns = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Drops the empty piece after the last line break, which has no columns to read.
    if (columns.size() < 5) continue;
    images.push_back({columns[0].toInt(), columns[3].toInt(), columns[4].toInt(), columns[2]});
  }
  return images;
}

std::vector<TPdfImage> Images(const QString& pdf) {
  std::vector<TPdfImage> images = ImagesAndMasks(pdf);
  // Keeps the type "image" alone, so stencils go as well as soft masks.
  std::erase_if(images, [](const TPdfImage& i) { return i.Type != QLatin1String("image"); });
  return images;
}

}  // namespace officeclients
