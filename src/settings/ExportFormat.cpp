#include "settings/ExportFormat.h"

#include <algorithm>
#include <array>

namespace {

// Bytes of an RTF or PDF report per table cell and per table, and the share
// of a picture file's size that its drawing takes there.
constexpr qint64 kDocumentBytesPerCell = 207;
constexpr qint64 kDocumentBytesPerTable = 1600;
constexpr double kDocumentPictureShare = 0.6;
// The same for the HTML report; a picture is copied whole.
constexpr double kHtmlBytesPerCell = 108.1;
constexpr double kHtmlBytesPerTable = 64.4;

double documentChapterSize(qint64 fileSize, qint64 cells, bool isTable) {
  if (!isTable) return static_cast<double>(fileSize) * kDocumentPictureShare;
  return static_cast<double>(fileSize + cells * kDocumentBytesPerCell + kDocumentBytesPerTable);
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
    // Pages as the RTF's: the word processor paginates the same flow. A DOCX
    // deflates its XML: a table of 100,000 rows of 8 cells takes 6 % of the
    // RTF's bytes (10.2 of 170.7 MB measured). Pictures, stored as their
    // files are, come out larger than that share of theirs.
    {etDOCX, "docx", "D&OCX", ".docx", false, true, false, 0, 0, 0.06, 0, documentChapterSize},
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
