// The main window in each language, created offscreen as start-up creates
// it once the language is set.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "gui/ConfirmOverwriteFile.h"
#include "gui/FormMain.h"
#include "gui/FormPageSettings.h"
#include "gui/FormTableSettings.h"
#include "session/ReportSession.h"
#include "sharelib/translate/Translate.h"
#include "sharelib/translate/TranslationSetup.h"

namespace {

// Runs the same checks on the program's windows once for each row of kCases. Each test makes a
// session, switches the language with UseLanguage and then builds its windows, since a window
// takes its translated captions while it is being created. Captions are compared with the row,
// paper names with TranslateText, and access keys among the buttons of one window. The translation
// lookup is shared by the whole process, so the fixture clears it after every test.
struct TMainWindowCase {
  const char* Code;
  const char* Title;
  const char* Description;
  const char* ExportType;
  const char* Generate;
  const char* Cancel;
  const char* Pages;
  const char* Landscape;
};

// The texts are UTF-8 and must be read with fromUtf8. Pages and Landscape are endings with their
// leading space, because a value stands before them. Japanese and Chinese captions carry their
// access key as a Latin letter in brackets, as in "生成(&G)".
const TMainWindowCase kCases[] = {
    {"en", "VORLAN Report generator", "Project &description", "Export type", "&Generate", "&Cancel",
     " pages", " landscape"},
    {"es", "Generador de informes VORLAN", "&Descripción del proyecto", "Formato de exportación",
     "&Generar", "&Cancelar", " páginas", " horizontal"},
    {"ja", "VORLAN レポート作成", "プロジェクトの説明(&D)", "出力形式", "生成(&G)",
     "キャンセル(&C)", " ページ", " 横"},
    {"zh", "VORLAN 报告生成器", "项目说明(&D)", "导出格式", "生成(&G)", "取消(&C)", " 页", " 横向"},
};

class MainWindowLanguageTest : public ::testing::TestWithParam<TMainWindowCase> {
 protected:
  // Without this, the next test in the process would start in the language of the last one.
  void TearDown() override { SetTranslationLookup(nullptr); }
};

TEST_P(MainWindowLanguageTest, CaptionsAndEstimatesSpeakTheLanguage) {
  const TMainWindowCase& c = GetParam();
  TReportSession session(96);
  UseLanguage(QString::fromLatin1(c.Code), QString());
  TFrmMain form(session);
  // Puts the session's values into the controls; the page and estimate labels are read after it.
  form.FillControls();
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.Title));
  EXPECT_EQ(form.lblDescription->text(), QString::fromUtf8(c.Description));
  EXPECT_EQ(form.rgExportType->title(), QString::fromUtf8(c.ExportType));
  // "&PDF" is the same in all four languages, so it has no field in the case.
  EXPECT_EQ(form.rgExportTypeItems[1]->text(), QStringLiteral("&PDF"));
  EXPECT_EQ(form.btnOK->text(), QString::fromUtf8(c.Generate));
  EXPECT_EQ(form.btnCancel->text(), QString::fromUtf8(c.Cancel));
  // Only the ending is compared: the number before it comes from the session, not from the
  // language.
  EXPECT_TRUE(form.lblPagesValue->text().endsWith(QString::fromUtf8(c.Pages)))
      << form.lblPagesValue->text().toStdString();
  EXPECT_TRUE(form.lblPageValue->text().endsWith(QString::fromUtf8(c.Landscape)))
      << form.lblPageValue->text().toStdString();
}

// The paper names are made before the language is chosen (the session
// comes first) and still shown in it.
TEST_P(MainWindowLanguageTest, PaperNamesSpeakTheLanguage) {
  const TMainWindowCase& c = GetParam();
  TReportSession session(96);
  UseLanguage(QString::fromLatin1(c.Code), QString());
  TFrmPageSettings dialog(session.StandardPageSizes);
  const QTreeWidget* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lvSizes"));
  // The list is found by its object name; a renamed widget stops the test here instead of crashing
  // on the next line.
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->topLevelItemCount(), 5);
  EXPECT_EQ(list->topLevelItem(2)->text(0), TranslateText(QStringLiteral("Letter")));
  EXPECT_EQ(list->topLevelItem(4)->text(0), TranslateText(QStringLiteral("Custom")));
  // The two comparisons above would also hold if nothing were translated, as both sides would then
  // be "Letter". This one shows that a translation took place.
  if (QLatin1String(c.Code) != QLatin1String("en")) {
    EXPECT_NE(list->topLevelItem(2)->text(0), QStringLiteral("Letter"));
  }
}

// Every button, check box and radio button of a window can be reached with
// Alt and a letter, and no two share one.
TEST_P(MainWindowLanguageTest, AccessKeysReachEveryButtonAndDoNotClash) {
  TReportSession session(96);
  UseLanguage(QString::fromLatin1(GetParam().Code), QString());
  TFrmMain main(session);
  TFrmTableSettings table;
  TFrmPageSettings page(session.StandardPageSizes);
  TConfirmOverwriteFile overwrite(nullptr);
  // The list's type is spelled out because the four pointers are of different classes, from which
  // no common type would be deduced.
  for (QWidget* window : std::initializer_list<QWidget*>{&main, &table, &page, &overwrite}) {
    SCOPED_TRACE(window->objectName().toStdString());
    // Made anew for each window: two windows may use the same letter, two buttons of one window
    // may not.
    QMap<QKeySequence, QString> taken;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      // The windows are not shown, so isVisible() would skip every button. isVisibleTo() asks
      // whether the button would appear if its window did.
      if (button->text().isEmpty() || !button->isVisibleTo(window)) continue;
      // "&Generate" and "生成(&G)" both give Alt+G; a text without an access key gives an empty
      // sequence.
      const QKeySequence key = QKeySequence::mnemonic(button->text());
      EXPECT_FALSE(key.isEmpty()) << button->text().toStdString() << " has no access key";
      // An empty key must not be stored, or a second button without one would also be reported as
      // a clash.
      if (key.isEmpty()) continue;
      EXPECT_FALSE(taken.contains(key))
          << button->text().toStdString() << " and " << taken.value(key).toStdString();
      taken.insert(key, button->text());
    }
  }
}

// The language code becomes the end of the test's name, such as ".../ja". Codes must therefore be
// unique and made of characters that GoogleTest allows in names.
INSTANTIATE_TEST_SUITE_P(Languages, MainWindowLanguageTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Code); });

}  // namespace
