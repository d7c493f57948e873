/*
 * Keeps the model's dependent settings in step: the other fonts follow the main one, the page size
 * follows the chosen index, and the output names follow from folder, project and export type.
 */
#include "settings/Models.h"

#include <QFileInfo>

#include "sharelib/components/VorFormat.h"

TReportModel::TReportModel() {
  MainFont.Charset = GREEK_CHARSET;
  // The first report looks as every later one: its titles, header and table
  // head follow the main font from the start.
  SetMainFont(MainFont);
}

void TReportModel::SetOutputDir(const QString& dir) {
  // The closing slash lets NumberedOutputFileName join the parts directly.
  OutputDir = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

void TReportModel::SetMainFont(const TFont& font) {
  MainFont = font;
  HeaderFont = font;
  ContentFont = font;
  ChapterFont = font;
  ChapterFont.SetStyle(fsBold, true);
  // A main font of 14 points gives a header of 12 (from 11.9) and chapter titles of 21.
  HeaderFont.Size = static_cast<int>(RoundHalfEven(font.Size * 0.85));
  ChapterFont.Size = static_cast<int>(RoundHalfEven(font.Size * 1.5));
  ContentFont.SetStyle(fsBold, true);
}

void TReportModel::SetPageIndex(int index, const TStandardPageSizes& sizes) {
  PageIndex = index;
  // An index outside the list is stored but leaves the page size as it was.
  if (index >= 0 && index < sizes.Count()) PageSettings.PageSize().Assign(sizes.Items(index));
}

void TReportModel::UpdateOutputFileName() {
  if (ProjectFileName.isEmpty()) return;
  const bool folder = ExportFormat(ExportType).WritesFolder;
  const auto exists = [folder](const QString& path) {
    const QFileInfo info(path);
    return folder ? info.isDir() : info.exists() && !info.isDir();
  };
  OutputFileName = NumberedOutputFileName(0);
  NumberedFileName = OutputFileName;
  // With r.pdf and r_1.pdf present, OutputFileName is r.pdf and NumberedFileName ends as r_2.pdf.
  for (long long n = 1; exists(NumberedFileName); ++n)
    NumberedFileName = NumberedOutputFileName(n);
}

QString TReportModel::NumberedOutputFileName(long long n) const {
  const QString extension = QString::fromLatin1(ExportFormat(ExportType).Extension);
  if (n == 0) return OutputDir + ProjectFileName + extension;
  return OutputDir + ProjectFileName + QLatin1Char('_') + QString::number(n) + extension;
}

QString FontCaption(const TFont& font) {
  return font.Name + QLatin1Char(' ') + QString::number(font.Size) + QLatin1Char(' ');
}
