// The reports and messages in each language: the translated report texts
// follow the language in all three formats (read back by poppler and
// LibreOffice), the fixed ones stay English, and message boxes speak the
// language.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "common/OfficeClients.h"
#include "common/TestSupport.h"
#include "gui/MessageDialogs.h"
#include "render/ContentFixture.h"
#include "render/ReportRun.h"
#include "settings/Models.h"
#include "sharelib/components/UserMessages.h"
#include "sharelib/translate/Translate.h"
#include "sharelib/translate/TranslationSetup.h"

namespace {

// One row of expected texts. The strings are UTF-8 bytes, so they are compared only after text()
// has decoded them; Code is plain ASCII and doubles as the suffix of the test name.
struct TLanguageCase {
  const char* Code;
  const char* Title;
  const char* Next;
  const char* Last;
  const char* UnableToCreateFile;
};

// The English row runs through the same checks as the translations, so the source texts are
// covered too.
const TLanguageCase kLanguages[] = {
    {"en", "VORLAN Report", "Next", "Last", "Unable to create file."},
    {"es", "Informe VORLAN", "Siguiente", "Última", "No se puede crear el archivo."},
    {"ja", "VORLAN レポート", "次へ", "最後", "ファイルを作成できません。"},
    {"zh", "VORLAN 报告", "下一页", "末页", "无法创建文件。"},
};

class TranslatedReportsTest : public ::testing::TestWithParam<TLanguageCase> {
 protected:
  void SetUp() override {
    // The language is set before any test body runs, because each test writes its report with the
    // language in force at that moment.
    UseLanguage(QString::fromLatin1(GetParam().Code), QString());
    fixture_.AddTable(QStringLiteral("t.txt"), NumberedRows(3));
    fixture_.AddChapter(QStringLiteral("Loads"), QStringLiteral("t.txt"));
  }
  void TearDown() override {
    // Both settings are made through free functions and outlive the fixture object, so they are
    // cleared here lest the next test inherit them.
    SetTranslationLookup(nullptr);
    SetMessagePresenter(nullptr);
  }

  // Returns the report's path: for HTML the tests use it as a folder, for PDF as the file itself.
  QString make(TExportType type) {
    TReportModel model;
    return MakeReport(fixture_, model, type);
  }

  static QString text(const char* utf8) { return QString::fromUtf8(utf8); }

  TContentFixture fixture_;
};

TEST_P(TranslatedReportsTest, HtmlTitleAndNavigationFollowTheLanguage) {
  const QString report = make(etHTML);
  const QString title = QString::fromUtf8(testsupport::ReadFile(report + "/content/index1.html"));
  EXPECT_TRUE(title.contains(text(GetParam().Title))) << title.toStdString();
  // The surrounding ">" and "</A>" make the label the whole end of a link's text, so the same word
  // elsewhere on the page does not satisfy the check.
  EXPECT_TRUE(title.contains(">" + text(GetParam().Next) + "</A>"));
  EXPECT_TRUE(title.contains(">" + text(GetParam().Last) + "</A>"));
  // The link back to the contents and the contents heading stay English.
  EXPECT_TRUE(title.contains(">Content</A>"));
  const QString index = QString::fromUtf8(testsupport::ReadFile(report + "/index.html"));
  EXPECT_TRUE(index.contains("Report Content"));
}

TEST_P(TranslatedReportsTest, PdfTitlePageIsTheTranslatedTitleInEmbeddedFonts) {
  const QString pdf = make(etPDF);
  const auto page = testsupport::Run(QStringLiteral("pdftotext"),
                                     {"-f", "1", "-l", "1", "-enc", "UTF-8", pdf, "-"});
  ASSERT_EQ(page.ExitCode, 0);
  // The title first, the date below it.
  EXPECT_EQ(QString::fromUtf8(page.Stdout).trimmed().split('\n').first(), text(GetParam().Title));
  const auto fonts = testsupport::Run(QStringLiteral("pdffonts"), {pdf});
  ASSERT_EQ(fonts.ExitCode, 0);
  const QStringList lines = QString::fromUtf8(fonts.Stdout).split('\n', Qt::SkipEmptyParts);
  // pdffonts prints two heading lines first. Without this check a PDF that lists no fonts would
  // skip the loop and pass.
  ASSERT_GT(lines.size(), 2);
  for (const QString& line : lines.mid(2)) {
    // name type encoding emb sub uni object ID: every font is embedded.
    const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 7);
    // Counted from the end, because a type such as "CID TrueType" holds a space and shifts the
    // columns from the left. The object ID takes two columns, so a line of nine columns has emb at
    // index 4, followed by sub, uni and the two ID numbers.
    EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << line.toStdString();
  }
}

TEST_P(TranslatedReportsTest, AMessageBoxSpeaksTheLanguage) {
  // A picture that cannot be copied into the HTML report: its target is a
  // folder.
  fixture_.AddFile(QStringLiteral("dot.png"),
                   testsupport::ReadFile(testsupport::DataPath("docengine/dot.png")));
  fixture_.AddChapter(QStringLiteral("Picture"), QStringLiteral("dot.png"));
  TReportModel model;
  model.ProjectFileName = QStringLiteral("Dam");
  model.ExportType = etHTML;
  model.SetOutputDir(fixture_.OutputDir());
  model.UpdateOutputFileName();
  // The folder must exist before the report is made, so the path is worked out from a model of the
  // test's own. mkpath creates the missing parents as well.
  QDir().mkpath(model.ReportFileName() + "/content/dot.png");

  InstallMessageDialogs();
  QString shown;
  QTimer watcher;
  // The box is modal and holds up MakeReport until it is closed, so a repeating timer looks for
  // it, keeps its text and accepts it. Without accept() the test would wait forever. If no box
  // appears, shown stays empty and the comparison below fails.
  QObject::connect(&watcher, &QTimer::timeout, [&shown] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  watcher.start(20);
  MakeReport(fixture_, model, etHTML);
  EXPECT_EQ(shown, text(GetParam().UnableToCreateFile));
}

// The language code names each instance, such as AMessageBoxSpeaksTheLanguage/es; codes must
// therefore be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Languages, TranslatedReportsTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.Code); });

// LibreOffice reads the RTF report's translated title (one language; a
// conversion takes seconds).
TEST(TranslatedRtfReportTest, LibreOfficeReadsTheJapaneseTitle) {
  UseLanguage(QStringLiteral("ja"), QString());
  TContentFixture fixture;
  fixture.AddTable(QStringLiteral("t.txt"), NumberedRows(3));
  fixture.AddChapter(QStringLiteral("Loads"), QStringLiteral("t.txt"));
  TReportModel model;
  const QString rtf = MakeReport(fixture, model, etRTF);
  // This test has no fixture class to tidy up after it, so it resets the lookup itself once the
  // report is written.
  SetTranslationLookup(nullptr);
  // Holds the converted PDF and the LibreOffice profile, and removes both when the test ends.
  QTemporaryDir work;
  const QString pdf =
      officeclients::ConvertToPdf(rtf, work.filePath("pdf"), work.filePath("profile"));
  const auto page = testsupport::Run(QStringLiteral("pdftotext"),
                                     {"-f", "1", "-l", "1", "-enc", "UTF-8", pdf, "-"});
  EXPECT_TRUE(QString::fromUtf8(page.Stdout).contains(QString::fromUtf8("VORLAN レポート")))
      << page.Stdout.toStdString();
}

}  // namespace
