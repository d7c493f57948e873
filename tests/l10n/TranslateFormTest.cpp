// Window translation: which texts of a window pass through the catalogue.

#include "gui/TranslateForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTranslator>
#include <QTreeWidget>

#include "common/TestSupport.h"
#include "sharelib/translate/Translate.h"
#include "sharelib/translate/TranslationSetup.h"

namespace {

// A form with one widget of every kind that carries texts.
struct TSampleForm {
  // Must stay the first member: members are initialised in the order they are declared, and the
  // widgets below take &Form as their parent. The form owns them and frees them, so the struct has
  // no destructor.
  QDialog Form;
  QLabel* Label = new QLabel(QStringLiteral("Main font"), &Form);
  QPushButton* Button = new QPushButton(QStringLiteral("&Browse..."), &Form);
  QCheckBox* Check = new QCheckBox(QStringLiteral("Cell border"), &Form);
  QGroupBox* Group = new QGroupBox(QStringLiteral("Margins"), &Form);
  // A child of the group box, not of the form, so that the test also covers widgets nested deeper.
  QRadioButton* Radio = new QRadioButton(QStringLiteral("&Portrait"), Group);
  QComboBox* Combo = new QComboBox(&Form);
  QListWidget* List = new QListWidget(&Form);
  QTreeWidget* Tree = new QTreeWidget(&Form);
  QTabWidget* Tabs = new QTabWidget(&Form);
  // The text stands for user input and must survive translation; the placeholder set in the
  // constructor is a caption and must not.
  QLineEdit* Edit = new QLineEdit(QStringLiteral("typed by the user"), &Form);
  QAction* Action = new QAction(QStringLiteral("Preview"), &Form);

  TSampleForm() {
    Form.setWindowTitle(QStringLiteral("Page settings"));
    Button->setToolTip(QStringLiteral("Please select output directory"));
    Combo->addItems({QStringLiteral("cm"), QStringLiteral("inches")});
    List->addItem(QStringLiteral("none"));
    // The empty second header lets a test check that empty texts are not looked up.
    Tree->setHeaderLabels({QStringLiteral("Width"), QString()});
    new QTreeWidgetItem(Tree, {QStringLiteral("Height"), QStringLiteral("Left")});
    // The tab widget takes ownership of the page.
    Tabs->addTab(new QWidget, QStringLiteral("Top"));
    Edit->setPlaceholderText(QStringLiteral("Right"));
    Label->setStatusTip(QStringLiteral("Bottom"));
    // Adding an action to a button does not hand it over; the form stays its owner.
    Button->addAction(Action);
  }

  // The order is fixed, and the expected list in the first test follows it entry by entry. A new
  // text must be added in the same place in both.
  QStringList Texts() const {
    return {Form.windowTitle(),
            Label->text(),
            Button->text(),
            Button->toolTip(),
            Check->text(),
            Group->title(),
            Radio->text(),
            Combo->itemText(0),
            Combo->itemText(1),
            List->item(0)->text(),
            Tree->headerItem()->text(0),
            Tree->headerItem()->text(1),
            Tree->topLevelItem(0)->text(0),
            Tree->topLevelItem(0)->text(1),
            Tabs->tabText(0),
            Edit->placeholderText(),
            Label->statusTip(),
            Action->text(),
            Edit->text()};
  }
};

class TranslateFormTest : public ::testing::Test {
 protected:
  // The lookup is global and may refer to local variables of the test that set it, so it must not
  // outlast that test.
  void TearDown() override { SetTranslationLookup(nullptr); }
};

TEST_F(TranslateFormTest, TranslatesCaptionsTitlesItemsAndHintsButNotWhatTheUserTyped) {
  TSampleForm sample;
  QStringList asked;
  // The lookup records each key and returns it in angle brackets. A text that was passed over
  // stays bare, and one translated twice would show two pairs.
  SetTranslationLookup([&asked](const QString& key) {
    asked << key;
    return QStringLiteral("<") + key + QStringLiteral(">");
  });
  TranslateForm(&sample.Form);
  EXPECT_EQ(sample.Texts(), (QStringList{"<Page settings>", "<Main font>", "<&Browse...>",
                                         "<Please select output directory>", "<Cell border>",
                                         "<Margins>", "<&Portrait>", "<cm>", "<inches>", "<none>",
                                         "<Width>", "", "<Height>", "<Left>", "<Top>", "<Right>",
                                         "<Bottom>", "<Preview>", "typed by the user"}));
  EXPECT_FALSE(asked.contains(QString()));  // empty texts never reach the catalogue
}

TEST_F(TranslateFormTest, ALabelOrCheckBoxSizedToItsTextIsSizedToItsTranslation) {
  QDialog form;
  auto* sized = new QLabel(QStringLiteral("Table style"), &form);
  // Gives the label exactly the size its text asks for, which marks it as one that should follow
  // its translation.
  sized->adjustSize();
  auto* fixed = new QLabel(QStringLiteral("Main font"), &form);
  // A size set by hand, 60 by 13, is part of the layout and must stay, even though the translated
  // text is longer.
  fixed->setGeometry(11, 199, 60, 13);
  auto* check = new QCheckBox(QStringLiteral("Cell border"), &form);
  check->adjustSize();
  auto* push = new QPushButton(QStringLiteral("&OK"), &form);
  // The button is also sized to its text, yet its size must not change: the resizing is for labels
  // and check boxes.
  push->adjustSize();
  const QSize pushSize = push->size();
  // Makes every text longer, so that a size that was not adapted shows.
  SetTranslationLookup([](const QString& key) { return key + QStringLiteral(" (translated)"); });
  TranslateForm(&form);
  EXPECT_EQ(sized->size(), sized->sizeHint());
  // The size would equal the hint even if the text had stayed as it was. Being wider than a label
  // with the old text proves that it grew with the translation.
  EXPECT_GT(sized->width(), QLabel(QStringLiteral("Table style")).sizeHint().width());
  EXPECT_EQ(fixed->geometry(), QRect(11, 199, 60, 13));
  EXPECT_EQ(check->size(), check->sizeHint());
  EXPECT_EQ(push->size(), pushSize);
}

TEST_F(TranslateFormTest, OfADialogTheFormOwnsOnlyTheTitleIsTranslated) {
  QDialog form;
  // A dialog is a child object of the form but a window of its own. TranslateForm is expected to
  // take its title and to stop there, leaving the label inside untouched.
  auto* folderDialog = new QDialog(&form);
  folderDialog->setWindowTitle(QStringLiteral("Please select output directory"));
  auto* inside = new QLabel(QStringLiteral("Look in:"), folderDialog);
  SetTranslationLookup([](const QString& key) { return QStringLiteral("<") + key + ">"; });
  TranslateForm(&form);
  EXPECT_EQ(folderDialog->windowTitle(), QStringLiteral("<Please select output directory>"));
  EXPECT_EQ(inside->text(), QStringLiteral("Look in:"));
}

TEST_F(TranslateFormTest, LeavesTheWindowAloneWhileTranslationIsOff) {
  TSampleForm sample;
  const QStringList before = sample.Texts();
  // No lookup is set in this test, and TearDown has cleared that of any test before it, so the
  // texts must come back unchanged.
  TranslateForm(&sample.Form);
  EXPECT_EQ(sample.Texts(), before);
}

TEST_F(TranslateFormTest, MessageBoxButtonsSpeakTheLanguage) {
  UseLanguage(QStringLiteral("ja"), QString());
  // UseLanguage serves the program's own texts; the captions of standard buttons belong to Qt and
  // need this second call. Both come before the box is built.
  TranslateQtTexts(QStringLiteral("ja"));
  QMessageBox box(QMessageBox::Question, QString(), QString(),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8("はい(&Y)"));
  EXPECT_EQ(box.button(QMessageBox::No)->text(), QString::fromUtf8("いいえ(&N)"));
  // This caption has no access key in Japanese, unlike the two above.
  EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
  // The program never changes its language; the other tests need Qt's
  // English again.
  for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    // TearDown clears just the program's lookup, so Qt's translators are taken out here. They are
    // found because they are children of the application object. findChildren returns a separate
    // list, so deleting a translator does not disturb the loop.
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

}  // namespace
