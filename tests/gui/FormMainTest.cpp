// The main window as the user meets it: its controls where they were
// designed, the values of the command line and the settings file, the
// export type, the font, the output folder and the estimates.

#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "gui/FormMain.h"
#include "gui/GuiFixture.h"
#include "render/GeneratorThread.h"
#include "settings/CfgFile.h"
#include "settings/Models.h"

namespace {

// The window shows what it finds when it opens, so each test first prepares what it needs of the
// settings file, the content and the command line, and calls OpenMainWindow after that.
class FormMainTest : public TGuiFixture {
 protected:
  // Chapters of one-row tables, one page each: the page estimate is twice
  // 2 + chapters (+ 2 for HTML).
  void MakeChapters(int count) {
    // One file serves all the chapters: a header line and a single row of two columns.
    Content.AddTable(QStringLiteral("t.txt"), NumberTable(1, 2));
    for (int i = 0; i < count; ++i)
      Content.AddChapter(QStringLiteral("Chapter %1").arg(i + 1), QStringLiteral("t.txt"));
    // The index comes last because it has to list the chapters added above; its path is what
    // SetCommandLine passes as /content.
    Content.WriteIndex();
  }
};

TEST_F(FormMainTest, ControlsSitWhereDesigned) {
  SetCommandLine();
  TFrmMain& form = OpenMainWindow();
  EXPECT_EQ(form.size(), QSize(408, 376));
  EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "not resizable";
  EXPECT_EQ(form.windowTitle(), QStringLiteral("VORLAN Report generator"));
  // Text counts only for the push buttons; the other rows leave it empty and the loop skips it.
  // Places are relative to the parent widget, which is why imgTblView can stand at (2, 2): its
  // 171x37 fits the 175x41 of pnlImgContainer with 2 pixels left on each side.
  const struct {
    QWidget* Control;
    QRect Place;
    QString Text;
  } controls[] = {
      {form.edDescriptionValue, {8, 23, 393, 21}, {}},
      {form.edOutDirValue, {8, 64, 300, 21}, {}},
      {form.btnBrowse, {317, 64, 83, 24}, QStringLiteral("&Browse...")},
      {form.rgExportType, {8, 95, 392, 46}, {}},
      {form.pnlImgContainer, {136, 145, 175, 41}, {}},
      {form.imgTblView, {2, 2, 171, 37}, {}},
      {form.btnSelectTable, {317, 155, 84, 24}, QStringLiteral("&Select...")},
      {form.lblFontValue, {136, 203, 175, 22}, {}},
      {form.btnSelectFont, {317, 195, 84, 24}, QStringLiteral("Se&lect...")},
      {form.lblPageValue, {136, 235, 175, 38}, {}},
      {form.btnSelectPage, {317, 231, 84, 24}, QStringLiteral("Selec&t...")},
      {form.lblSizeValue, {300, 288, 90, 13}, {}},
      {form.lblPagesValue, {291, 304, 99, 13}, {}},
      {form.btnOK, {230, 344, 80, 24}, QStringLiteral("&Generate")},
      {form.btnCancel, {316, 344, 84, 24}, QStringLiteral("&Cancel")},
  };
  for (const auto& c : controls) {
    EXPECT_EQ(c.Control->geometry(), c.Place) << c.Control->objectName().toStdString();
    if (const auto* button = qobject_cast<QPushButton*>(c.Control)) {
      EXPECT_EQ(button->text(), c.Text);
    }
  }
  // For the labels only the top left corner and the text are compared, so their width and height
  // are left open here.
  const struct {
    QLabel* Label;
    QPoint Place;
    QString Text;
  } labels[] = {
      {form.lblDescription, {8, 8}, QStringLiteral("Project &description")},
      {form.lblOutDir, {8, 48}, QStringLiteral("Output directory")},
      {form.lblTable, {11, 159}, QStringLiteral("Table style")},
      {form.lblFont, {11, 199}, QStringLiteral("Main font")},
      {form.lblPage, {11, 235}, QStringLiteral("Page settings")},
      {form.lblSize, {104, 285}, QStringLiteral("Estimated size")},
      {form.lblPages, {104, 304}, QStringLiteral("Estimated pages")},
  };
  for (const auto& l : labels) {
    EXPECT_EQ(l.Label->pos(), l.Place) << l.Label->objectName().toStdString();
    EXPECT_EQ(l.Label->text(), l.Text);
  }
  EXPECT_EQ(form.lblDescription->buddy(), form.edDescriptionValue);
  EXPECT_TRUE(form.lblSize->font().bold());
  EXPECT_TRUE(form.lblPagesValue->font().bold());
  EXPECT_TRUE(form.edOutDirValue->isReadOnly());
  // Only the Tab bit is tested: Tab must pass over the read-only field, while a click may still
  // put the cursor in it.
  EXPECT_FALSE(form.edOutDirValue->focusPolicy() & Qt::TabFocus);
  // Every control lies inside the window.
  for (QWidget* child : form.findChildren<QWidget*>())
    if (child->parentWidget() == &form && !child->isWindow()) {
      // Direct children only, because geometry() is relative to the parent and a nested control
      // would be measured from the wrong origin. Children that are windows of their own are placed
      // on the screen, not in the form, and are left out too.
      EXPECT_TRUE(form.rect().contains(child->geometry())) << child->objectName().toStdString();
    }
}

TEST_F(FormMainTest, ShowsTheCommandLineAndTheStoredChoices) {
  // The file has to be there before the window opens. It also sets the font to DejaVu Sans, which
  // the font checks below rely on.
  WriteSettings(/*HTML*/ 2, /*columns*/ 2, /*border*/ 1);
  MakeChapters(10);
  SetCommandLine(QStringLiteral("Dam stability"));
  TFrmMain& form = OpenMainWindow();
  EXPECT_EQ(form.edDescriptionValue->text(), QStringLiteral("Dam stability"));
  // The command line gives the folder without a closing slash; the window shows it with one.
  EXPECT_EQ(form.edOutDirValue->text(), Content.OutputDir() + '/');
  EXPECT_TRUE(form.rgExportTypeItems[2]->isChecked());
  EXPECT_FALSE(form.btnSelectPage->isEnabled()) << "HTML has no pages to set up";
  EXPECT_EQ(form.lblFontValue->text(), QStringLiteral("DejaVu Sans 10 "));
  // The caption tells the report's real size, 10, but the label is drawn at 12 points whatever
  // that size is. The family is the chosen one, so the label doubles as a sample.
  EXPECT_EQ(form.lblFontValue->font().pointSize(), 12);
  EXPECT_EQ(form.lblFontValue->font().family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(form.lblPageValue->text(), Model().PageSettings.Caption());
  // 2 + 10 + 2 HTML pages, doubled: 28, shown with one digit.
  EXPECT_EQ(form.lblPagesValue->text(), QStringLiteral("~30 pages"));
  EXPECT_EQ(form.lblSizeValue->text(), QStringLiteral("~0 Mb"));
  // The picture's index is the colours plus 3 when there is a border: 2 + 3 * 1 = 5. The pixmaps
  // are turned into images because QPixmap has no comparison of its own.
  EXPECT_EQ(form.imgTblView->pixmap().toImage(), form.ilsTable[5].toImage())
      << "alternating columns with borders";
}

TEST_F(FormMainTest, ExportTypeSetsThePageButtonAndTheEstimates) {
  MakeChapters(10);
  SetCommandLine();
  TFrmMain& form = OpenMainWindow();
  // No settings file was written in this test, so the first export type is the model's own
  // default.
  EXPECT_TRUE(form.rgExportTypeItems[0]->isChecked());
  EXPECT_TRUE(form.btnSelectPage->isEnabled());
  EXPECT_EQ(form.lblPagesValue->text(), QStringLiteral("~20 pages")) << "2 + 10, doubled";

  // 2 + 10 + 2 pages for HTML make 14, doubled 28, which rounds to 30 at one digit; the other
  // types stay at 12, doubled 24, shown as 20.
  form.rgExportTypeItems[2]->click();
  EXPECT_EQ(Model().ExportType, etHTML);
  EXPECT_FALSE(form.btnSelectPage->isEnabled());
  EXPECT_EQ(form.lblPagesValue->text(), QStringLiteral("~30 pages"));

  form.rgExportTypeItems[1]->click();
  EXPECT_EQ(Model().ExportType, etPDF);
  EXPECT_TRUE(form.btnSelectPage->isEnabled());
  EXPECT_EQ(form.lblPagesValue->text(), QStringLiteral("~20 pages"));

  // The description changes the model letter by letter, never the estimates.
  form.rgExportTypeItems[2]->click();
  form.edDescriptionValue->setText(QStringLiteral("Spillway"));
  EXPECT_EQ(Model().Description, QStringLiteral("Spillway"));
  // The chapters are taken away behind the window's back. If editing the description recounted the
  // pages, the label would drop to ~8 at the next setText; that it still says ~30 shows that no
  // recount took place.
  Generator().Chapters.Clear();
  form.edDescriptionValue->setText(QStringLiteral("Spillway 2"));
  EXPECT_EQ(form.lblPagesValue->text(), QStringLiteral("~30 pages"));
  // The explicit call does recount: no chapters are left, so 2 + 2 pages for HTML give 4, doubled
  // 8.
  form.UpdateEstimates();
  EXPECT_EQ(form.lblPagesValue->text(), QStringLiteral("~8 pages")) << "2 + 2 pages, doubled";
}

// OK without a change gives back the font the dialog was opened on: the
// default one whether or not it is installed, and each style of a family.
TEST_F(FormMainTest, TheFontDialogsOkWithoutAChangeKeepsTheFont) {
  SetCommandLine();
  TFrmMain& form = OpenMainWindow();
  // The answer has to be queued before the click. Boxes polls for a modal window while the dialog
  // is open, and one that finds no answer waiting is closed and counted in Unexpected.
  const auto pressOk = [&] {
    Boxes.Then([](QWidget* window) { qobject_cast<QDialog*>(window)->accept(); });
    form.btnSelectFont->click();
  };
  const TFont start = Model().MainFont;  // Tahoma 10
  pressOk();
  EXPECT_EQ(Model().MainFont.Name, start.Name);
  EXPECT_EQ(Model().MainFont.Size, start.Size);
  EXPECT_EQ(Model().MainFont.Style, start.Style);
  for (const bool bold : {false, true})
    for (const bool italic : {false, true}) {
      SCOPED_TRACE(testing::Message() << "bold " << bold << " italic " << italic);
      TFont font = Model().MainFont;
      font.Name = QStringLiteral("DejaVu Serif");
      font.Size = 11;
      // The font is copied from the model and still carries the styles of the previous round, so
      // they are cleared before bold and italic are set one by one.
      font.Style = 0;
      font.SetStyle(fsBold, bold);
      font.SetStyle(fsItalic, italic);
      // Set through SetMainFont and not by writing the field, because other fonts, such as
      // ChapterFont, are made from the main one.
      Model().SetMainFont(font);
      pressOk();
      // The second round opens the dialog on the result of the first, so a loss that shows only
      // after a font has been through the dialog once is caught as well.
      pressOk();
      EXPECT_EQ(Model().MainFont.Name, QStringLiteral("DejaVu Serif"));
      EXPECT_EQ(Model().MainFont.Size, 11);
      EXPECT_EQ(Model().MainFont.Bold(), bold);
      EXPECT_EQ(Model().MainFont.Italic(), italic);
    }
  EXPECT_EQ(Boxes.Unexpected, 0);
}

TEST_F(FormMainTest, ChosenFontIsShownAtTwelvePointsAndStoredAsGreek) {
  SetCommandLine();
  TFrmMain& form = OpenMainWindow();
  QFont chosen(QStringLiteral("DejaVu Serif"), 16);
  chosen.setBold(true);
  Boxes.Then([&](QWidget* window) {
    auto* dialog = qobject_cast<QFontDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    dialog->setCurrentFont(chosen);
    dialog->accept();
  });
  form.btnSelectFont->click();
  // WaitFor looks at the model before it handles any events, so this costs no time if the font is
  // already stored, and gives up after five seconds otherwise.
  EXPECT_TRUE(WaitFor([&] { return Model().MainFont.Size == 16; }, 5000));
  EXPECT_EQ(Model().MainFont.Name, QStringLiteral("DejaVu Serif"));
  EXPECT_TRUE(Model().MainFont.Bold());
  EXPECT_EQ(Model().MainFont.Charset, 161) << "the ANSI character set is stored as Greek";
  // ChapterFont was never set by this test: it went to 24 because the main font went to 16.
  EXPECT_EQ(Model().ChapterFont.Size, 24) << "the fonts made from the main font follow";
  EXPECT_EQ(form.lblFontValue->text(), QStringLiteral("DejaVu Serif 16 "));
  EXPECT_EQ(form.lblFontValue->font().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(form.lblFontValue->font().pointSize(), 12);

  // A cancelled dialog changes nothing.
  Boxes.Then([](QWidget* window) { qobject_cast<QDialog*>(window)->reject(); });
  form.btnSelectFont->click();
  // One entry for the accepted dialog and one for the cancelled one. Without this count the
  // unchanged font below could also mean that no dialog had opened.
  EXPECT_EQ(Boxes.Seen.size(), 2);
  EXPECT_EQ(Model().MainFont.Name, QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(Boxes.Unexpected, 0);
}

TEST_F(FormMainTest, ChosenFolderIsShownPlainAndRemembered) {
  SetCommandLine();
  TFrmMain& form = OpenMainWindow();
  const QString folder = Content.Root() + QStringLiteral("/reports");
  // The folder must exist before the file dialog is sent into it.
  ASSERT_TRUE(QDir().mkpath(folder));
  Boxes.Then([&](QWidget* window) {
    auto* dialog = qobject_cast<QFileDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Please select output directory"));
    // Both sides go through QDir, so that a closing slash or another spelling of the same path
    // makes no difference.
    EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir(Content.OutputDir()).absolutePath())
        << "it opens in the output folder of the command line";
    // Opened, then chosen.
    dialog->setDirectory(folder);
    // QFileDialog::accept() is protected, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(dialog, "accept");
  });
  form.btnBrowse->click();
  EXPECT_EQ(form.edOutDirValue->text(), folder + '/');
  EXPECT_EQ(Model().OutputDir, folder + '/');

  // Cancel keeps the folder; the dialog opens where it was left.
  Boxes.Then([&](QWidget* window) {
    auto* dialog = qobject_cast<QFileDialog*>(window);
    // The model's folder is now the chosen one, no longer that of the command line, and the dialog
    // starts from there.
    EXPECT_EQ(QDir(dialog->directory()).absolutePath(), folder);
    dialog->reject();
  });
  form.btnBrowse->click();
  EXPECT_EQ(Model().OutputDir, folder + '/');
  EXPECT_EQ(Boxes.Unexpected, 0);
}

TEST_F(FormMainTest, EnterPressesOnlyTheButtonThatHasTheFocus) {
  SetCommandLine();
  TFrmMain& form = OpenMainWindow();
  // A widget gets the real keyboard focus only in an active window, so setFocus() below would not
  // be enough without this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // No default button: Enter in the description opens nothing. Enter
  // presses a button at once, so what it would do has been done (or posted)
  // when the key returns.
  form.edDescriptionValue->setFocus();
  QTest::keyClick(form.edDescriptionValue, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_TRUE(Boxes.Seen.isEmpty());
  EXPECT_TRUE(form.isVisible());
  // The counterpart of the check above: the same key does work once a button has the focus, and on
  // Cancel it closes the window.
  form.btnCancel->setFocus();
  QTest::keyClick(form.btnCancel, Qt::Key_Return);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(FormMainTest, TabGoesThroughTheCheckedExportTypeToTheTableStyle) {
  SetCommandLine();
  TFrmMain& form = OpenMainWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // focusWidget() is null while no window of the program is active, which is why the test waits
  // for activation first.
  const auto focused = [] { return QApplication::focusWidget()->objectName().toStdString(); };
  for (QRadioButton* item : form.rgExportTypeItems) {
    // Tab is to stop at the checked button only and not at each of the group. Every item is
    // therefore checked in turn and approached from Browse, the stop before the group.
    item->setChecked(true);
    form.btnBrowse->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused(), item->objectName().toStdString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused(), "btnSelectTable");
    // Going back must also land on the checked button, not on the last one of the group.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(focused(), item->objectName().toStdString());
  }
}

TEST_F(FormMainTest, EscapeAndTheCloseBoxEndWithoutSettings) {
  SetCommandLine();
  for (const bool escape : {true, false}) {
    // Each round opens a new window, since the one before has been closed; OpenMainWindow replaces
    // it and ends the old reference.
    TFrmMain& form = OpenMainWindow();
    if (escape)
      QTest::keyClick(&form, Qt::Key_Escape);
    else
      form.close();
    EXPECT_FALSE(form.isVisible());
    // Nothing in this test writes settings, so a file here could only come from closing the
    // window.
    EXPECT_FALSE(QFileInfo::exists(SettingsFile()));
  }
}

}  // namespace
