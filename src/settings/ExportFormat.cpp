#include "settings/ExportFormat.h"

#include <algorithm>
#include <array>

namespace {

// Bytes of an RTF or PDF report per table cell and per table, and the share
// of a picture file's size that its drawing takes there.
constexpr qint64 kDocumentBytesPerCell = 207;
constexpr qint64 kDocumentBytesPerTable = 1600;
constexpr double kDocumentPictureShare = 0.6;
// The same for the DOCX report (deflated XML), measured; a picture file is
// stored as it is, and deflated.
constexpr double kDocxBytesPerCell = 12.0;
constexpr double kDocxBytesPerTable = 900;
constexpr double kDocxPictureShare = 0.8;
// The same for the HTML report; a picture is copied whole.
constexpr double kHtmlBytesPerCell = 108.1;
constexpr double kHtmlBytesPerTable = 64.4;

double documentChapterSize(qint64 fileSize, qint64 cells, bool isTable) {
  if (!isTable) return static_cast<double>(fileSize) * kDocumentPictureShare;
  return static_cast<double>(fileSize + cells * kDocumentBytesPerCell + kDocumentBytesPerTable);
}

double docxChapterSize(qint64 fileSize, qint64 cells, bool isTable) {
  if (!isTable) return static_cast<double>(fileSize) * kDocxPictureShare;
  return static_cast<double>(cells) * kDocxBytesPerCell + kDocxBytesPerTable;
}

double htmlChapterSize(qint64 fileSize, qint64 cells, bool isTable) {
  if (!isTable) return static_cast<double>(fileSize);
  return static_cast<double>(fileSize) + static_cast<double>(cells) * kHtmlBytesPerCell +
         kHtmlBytesPerTable;
}

// One row per export type, in the order of their numbers.
const std::array<TExportFormat, kExportTypeCount> kFormats{{
    {etRTF, "rtf", "&RTF", ".rtf", false, true, false, 0, 0, 1.0, 0, documentChapterSize},
    // A PDF compresses its pages: a quarter of the RTF's bytes.
    {etPDF, "pdf", "&PDF", ".pdf", false, true, false, 0, 0, 0.25, 0, documentChapterSize},
    {etHTML, "html", "&HTML", "", true, false, true, 500, 2, 1.0, 1173.0, htmlChapterSize},
    // Pages as the RTF's: the word processor paginates the same flow.
    {etDOCX, "docx", "D&OCX", ".docx", false, true, false, 0, 0, 1.0, 0, docxChapterSize},
}};

}  // namespace

const TExportFormat& ExportFormat(TExportType type) {
  return kFormats[static_cast<std::size_t>(ExportTypeOf(type))];
}

TExportType ExportTypeOf(int number) {
  return static_cast<TExportType>(std::clamp(number, 0, kExportTypeCount - 1));
}

bool ExportTypeNamed(const QString& name, TExportType& type) {
  for (const TExportFormat& format : kFormats)
    if (name.compare(QLatin1String(format.Name), Qt::CaseInsensitive) == 0) {
      type = format.Type;
      return true;
    }
  return false;
}
