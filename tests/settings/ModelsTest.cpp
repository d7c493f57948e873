/*
 * Checks the report model and the table of export formats by their results. The model tests read a
 * fresh TReportModel or call its setters, then compare the fonts, page size and paths that follow.
 * The naming test works on real files and folders in a temporary directory, because
 * UpdateOutputFileName looks at the disk when it picks a numbered name; output folder, project
 * name and export type have to be set before that call. The last test walks the format table and
 * looks types up by name.
 */
#include "settings/Models.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/TestSupport.h"
#include "settings/ReportExceptions.h"

namespace {

TEST(ReportModelTest, NewModelHasTheDocumentedDefaults) {
  TReportModel model;
  EXPECT_EQ(model.ExportType, etRTF);
  EXPECT_EQ(model.PageIndex, 1);
  EXPECT_TRUE(model.Overwrite);
  EXPECT_TRUE(model.ContentFile.isEmpty() && model.OutputDir.isEmpty() &&
              model.ProjectFileName.isEmpty() && model.Description.isEmpty());
  EXPECT_EQ(model.MainFont.Name, QStringLiteral("Tahoma"));
  EXPECT_EQ(model.MainFont.Charset, 161);
  // The other fonts follow the main font from the start.
  EXPECT_EQ(model.HeaderFont.Size, 8);
  EXPECT_EQ(model.HeaderFont.Charset, 161);
  EXPECT_TRUE(model.ChapterFont.Bold());
  EXPECT_EQ(model.ChapterFont.Size, 15);
  EXPECT_TRUE(model.ContentFont.Bold());
  EXPECT_EQ(model.ContentFont.Size, 10);
  EXPECT_EQ(model.TableSettings.Border, 0);
  EXPECT_EQ(model.TableSettings.Colors, ccAlternatingRows);
  EXPECT_EQ(model.PageSettings.Orientation(), poLandscape);
  EXPECT_EQ(model.PageSettings.MeasureUnit(), umPixels);
  EXPECT_EQ(model.PageSettings.PageSize().Name, QStringLiteral("A4"));
}

TEST(ReportModelTest, SetMainFontDerivesTheOtherFontsRoundingHalvesToEven) {
  struct Case {
    int size, header, chapter;
  };
  // The expected sizes fit factors of 0.85 for the header and 1.5 for the chapter font, with ties
  // going to the even neighbour: 10 gives 8.5 and becomes 8, 30 gives 25.5 and becomes 26, 11
  // gives 16.5 and becomes 16, 9 gives 13.5 and becomes 14.
  for (const Case c : {Case{10, 8, 15}, Case{11, 9, 16}, Case{9, 8, 14}, Case{30, 26, 45}}) {
    TReportModel model;
    TFont font;
    font.Name = QStringLiteral("DejaVu Sans");
    font.Size = c.size;
    // Italic is passed on to the derived fonts, while bold is added to the chapter and content
    // fonts alone.
    font.SetStyle(fsItalic, true);
    model.SetMainFont(font);
    EXPECT_EQ(model.MainFont, font);
    EXPECT_EQ(model.HeaderFont.Size, c.header) << c.size;
    EXPECT_EQ(model.ChapterFont.Size, c.chapter) << c.size;
    EXPECT_EQ(model.ContentFont.Size, c.size);
    EXPECT_TRUE(model.ChapterFont.Bold() && model.ContentFont.Bold());
    EXPECT_FALSE(model.HeaderFont.Bold() || model.MainFont.Bold());
    EXPECT_TRUE(model.HeaderFont.Italic() && model.ChapterFont.Italic());
    EXPECT_EQ(model.ChapterFont.Name, font.Name);
  }
}

TEST(ReportModelTest, SetOutputDirAppendsOneDelimiter) {
  TReportModel model;
  model.SetOutputDir(QStringLiteral("/srv/r"));
  EXPECT_EQ(model.OutputDir, QStringLiteral("/srv/r/"));
  model.SetOutputDir(QStringLiteral("/srv/r/"));
  EXPECT_EQ(model.OutputDir, QStringLiteral("/srv/r/"));
  // An empty folder still gets the delimiter, so it turns into the root folder.
  model.SetOutputDir(QString());
  EXPECT_EQ(model.OutputDir, QStringLiteral("/"));
}

TEST(ReportModelTest, SetPageIndexCopiesOnlyStandardSizes) {
  TStandardPageSizes sizes;
  TReportModel model;
  model.SetPageIndex(2, sizes);
  EXPECT_EQ(model.PageSettings.PageSize().Name, QStringLiteral("Letter"));
  // Indexes outside the table are stored as given but leave the page size alone, so Letter from
  // index 2 stays in force.
  for (int index : {7, -1}) {
    model.SetPageIndex(index, sizes);
    EXPECT_EQ(model.PageIndex, index);
    EXPECT_EQ(model.PageSettings.PageSize().Name, QStringLiteral("Letter"));
  }
}

TEST(ReportModelTest, NumberedNamesSkipExistingReports) {
  QTemporaryDir dir;
  testsupport::WriteFile(dir.filePath(QStringLiteral("Dam.pdf")), "x");
  testsupport::WriteFile(dir.filePath(QStringLiteral("Dam_1.pdf")), "x");
  QDir(dir.path()).mkdir(QStringLiteral("Dam_2.pdf"));  // a directory does not count for PDF
  TReportModel model;
  model.SetOutputDir(dir.path());
  model.ProjectFileName = QStringLiteral("Dam");
  model.ExportType = etPDF;
  model.UpdateOutputFileName();
  EXPECT_EQ(model.OutputFileName, dir.path() + QStringLiteral("/Dam.pdf"));
  // Dam and Dam_1 are taken by files, so the first free number is 2. OutputFileName stays the
  // plain name, and Overwrite decides which of the two ReportFileName returns.
  EXPECT_EQ(model.NumberedFileName, dir.path() + QStringLiteral("/Dam_2.pdf"));
  EXPECT_EQ(model.ReportFileName(), model.OutputFileName);
  model.Overwrite = false;
  EXPECT_EQ(model.ReportFileName(), model.NumberedFileName);

  // For HTML only a directory counts: the file "Dam" does not, the folder "Dam_1" does.
  testsupport::WriteFile(dir.filePath(QStringLiteral("Rep")), "x");
  model.ProjectFileName = QStringLiteral("Rep");
  model.ExportType = etHTML;
  model.UpdateOutputFileName();
  EXPECT_EQ(model.NumberedFileName, dir.path() + QStringLiteral("/Rep"));
  // The file has to go first, since a folder cannot take the name of an existing file. The names
  // are then worked out again, as they reflect the disk at the time of the call.
  QFile::remove(dir.filePath(QStringLiteral("Rep")));
  QDir(dir.path()).mkdir(QStringLiteral("Rep"));
  model.UpdateOutputFileName();
  EXPECT_EQ(model.NumberedFileName, dir.path() + QStringLiteral("/Rep_1"));
}

TEST(ReportModelTest, EmptyProjectNameKeepsThePreviousNames) {
  TReportModel model;
  model.OutputFileName = QStringLiteral("kept");
  model.UpdateOutputFileName();
  EXPECT_EQ(model.OutputFileName, QStringLiteral("kept"));
}

TEST(ReportModelTest, CaptionsAndMessages) {
  TFont font;
  // The %2 inside the name must survive as text; filling placeholders one after another with
  // QString::arg would replace it with a later value.
  font.Name = QStringLiteral("Arial 50%2");
  font.Size = 12;
  EXPECT_EQ(FontCaption(font), QStringLiteral("Arial 50%2 12 "));
  EXPECT_EQ(QString::fromUtf8(EInvalidExportType().what()), QStringLiteral("Invalid export type."));
  EXPECT_EQ(EInvalidXMLNode(QStringLiteral("Chapter")).Message(),
            QStringLiteral("Invalid node: Chapter"));
}

TEST(ExportFormatTest, EachTypeIsDescribedOnceAndAnUnknownOneIsTheLast) {
  const struct {
    TExportType Type;
    const char* Name;
    const char* Extension;
    bool Folder;
  } cases[] = {{etRTF, "rtf", ".rtf", false},
               {etPDF, "pdf", ".pdf", false},
               {etHTML, "html", "", true},
               {etDOCX, "docx", ".docx", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TExportFormat& format = ExportFormat(c.Type);
    EXPECT_EQ(format.Type, c.Type);
    EXPECT_STREQ(format.Extension, c.Extension);
    EXPECT_EQ(format.WritesFolder, c.Folder);
    TExportType named = etRTF;
    ASSERT_TRUE(ExportTypeNamed(QString::fromLatin1(c.Name).toUpper(), named));
    EXPECT_EQ(named, c.Type);
  }
  // A failed lookup leaves the output argument as it was; "doc" also shows that the beginning of a
  // name is not enough.
  TExportType unchanged = etPDF;
  EXPECT_FALSE(ExportTypeNamed(QStringLiteral("doc"), unchanged));
  EXPECT_EQ(unchanged, etPDF);
  // Numbers past the end, from the count itself up to 255, map to the last type instead of reading
  // outside the table.
  EXPECT_EQ(ExportTypeOf(kExportTypeCount), etDOCX);
  EXPECT_EQ(ExportTypeOf(255), etDOCX);
}

}  // namespace
