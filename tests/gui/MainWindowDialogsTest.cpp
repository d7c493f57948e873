// The main window's two "Select..." buttons: the page and table settings
// dialogs they open, and what the window shows afterwards.

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "gui/FormMain.h"
#include "gui/FormPageSettings.h"
#include "gui/FormTableSettings.h"
#include "gui/GuiFixture.h"
#include "settings/Models.h"

namespace {

void click(QWidget* dialog, const char* button) {
  auto* target = dialog->findChild<QAbstractButton*>(QString::fromLatin1(button));
  ASSERT_NE(target, nullptr) << button;
  QTest::mouseClick(target, Qt::LeftButton);
}

class MainWindowDialogsTest : public TGuiFixture {
 protected:
  // Three chapters share the one 2000-row table file. The index is written after the last chapter
  // is added and before the window opens.
  TFrmMain& openWithTables() {
    // Long tables, so that the page estimate follows the page's height.
    Content.AddTable(QStringLiteral("t.txt"), NumberTable(2000, 3));
    for (int i = 0; i < 3; ++i)
      Content.AddChapter(QStringLiteral("Chapter %1").arg(i + 1), QStringLiteral("t.txt"));
    Content.WriteIndex();
    SetCommandLine();
    return OpenMainWindow();
  }
};

TEST_F(MainWindowDialogsTest, PageSettingsRefreshThePageCaptionAndTheEstimates) {
  TFrmMain& form = openWithTables();
  const QString pagesBefore = form.lblPagesValue->text();
  // The answer is queued before the button is pressed: click() does not return until the modal
  // dialog has closed, so the checks after it already see the result.
  Boxes.Then([](QWidget* dialog) {
    auto* sizes = dialog->findChild<QTreeWidget*>(QStringLiteral("lvSizes"));
    sizes->setCurrentItem(sizes->topLevelItem(2));
    click(dialog, "rbPortrait");
    click(dialog, "btnOk");
  });
  form.btnSelectPage->click();
  EXPECT_EQ(Model().PageIndex, 2);
  EXPECT_EQ(form.lblPageValue->text(), QStringLiteral("Letter 816x1056 pixels portrait"));
  EXPECT_NE(form.lblPagesValue->text(), pagesBefore);
  const QString pagesAfter = form.lblPagesValue->text();
  // A second calculation from the same model must give the same text, which shows that the
  // dialog's OK had already brought the estimate up to date.
  form.UpdateEstimates();
  EXPECT_EQ(form.lblPagesValue->text(), pagesAfter);
  EXPECT_EQ(Boxes.Unexpected, 0);
}

TEST_F(MainWindowDialogsTest, TablePreviewFollowsTheTableDialog) {
  TFrmMain& form = openWithTables();
  EXPECT_EQ(form.imgTblView->pixmap().toImage(), form.ilsTable[1].toImage());
  Boxes.Then([](QWidget* dialog) {
    // The click on the border box toggles it, so Border ends as 1 because it began unchecked.
    // Colour choice and border together move the preview from picture 1 to picture 5.
    click(dialog, "rgColors2");
    click(dialog, "cbCellBorder");
    click(dialog, "btnOK");
  });
  form.btnSelectTable->click();
  EXPECT_EQ(Model().TableSettings.Colors, ccAlternatingColumns);
  EXPECT_EQ(Model().TableSettings.Border, 1);
  EXPECT_EQ(form.imgTblView->pixmap().toImage(), form.ilsTable[5].toImage());

  // A cancelled dialog leaves the style, and the preview shows it still.
  Boxes.Then([](QWidget* dialog) { click(dialog, "btnCancel"); });
  // Picture 5 is expected again because the choices of the first dialog are still in the model,
  // not because this dialog set them.
  form.btnSelectTable->click();
  EXPECT_EQ(Model().TableSettings.Colors, ccAlternatingColumns);
  EXPECT_EQ(form.imgTblView->pixmap().toImage(), form.ilsTable[5].toImage());
  EXPECT_EQ(Boxes.Unexpected, 0);
}

}  // namespace
