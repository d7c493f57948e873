#pragma once

#include <QString>
#include <vector>

// LibreOffice and poppler's image lister, for reports that are not PDF.
namespace officeclients {

// Converts a document to PDF with LibreOffice headless, in a profile of its
// own under profileDir; returns the PDF's path (throws when none came out).
// Takes about five seconds.
QString ConvertToPdf(const QString& document, const QString& outputDir, const QString& profileDir);

struct TPdfImage {
  int Page = 0;
  int Width = 0;
  int Height = 0;
  QString Type;  // "image", or "smask" for the transparency of the image before it
};
// The images of a PDF (pdfimages -list), soft masks left out.
std::vector<TPdfImage> Images(const QString& pdf);
// The same with the soft masks.
std::vector<TPdfImage> ImagesAndMasks(const QString& pdf);

}  // namespace officeclients
