// The language dialog of the first start, driven offscreen.

#include "gui/ChooseLanguage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "common/TestSupport.h"

namespace {

// Builds the dialog from a list of language codes and works it as a user would, by click or by
// key, reading the outcome from its buttons and SelectedLanguage(). A button's place in rbLang
// follows the place of its code in the list, so with these four codes rbLang[1] is "es" and
// rbLang[2] is "ja". The tests share no dialog: each builds its own, and the first two read theirs
// without showing it.
const QStringList kCarried{"en", "es", "ja", "zh"};

QStringList visibleLanguages(const TFrmChooseLanguage& dialog) {
  QStringList names;
  // isHidden() is true for a button hidden explicitly, even while the dialog itself has not been
  // shown. isVisible() would be false for all buttons then, and the list would come out empty.
  for (const QRadioButton* button : dialog.rbLang)
    if (!button->isHidden()) names << button->text();
  return names;
}

TEST(ChooseLanguageTest, OffersTheLanguagesInOrderWithNoneChosenAndOkDisabled) {
  TFrmChooseLanguage dialog(nullptr, kCarried);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Choose language"));
  EXPECT_EQ(dialog.size(), QSize(369, 335));
  EXPECT_EQ(visibleLanguages(dialog),
            (QStringList{"English", "Spanish (Spain)", "Japanese", "Chinese"}));
  // All ten buttons exist and keep their places, also the six that four codes leave hidden. Rows
  // are 20 pixels apart: the last one, n = 9, starts at 52 + 180 = 232.
  for (int n = 0; n < 10; ++n) {
    EXPECT_EQ(dialog.rbLang[n]->geometry(), QRect(158, 52 + 20 * n, 159, 17));
    EXPECT_FALSE(dialog.rbLang[n]->isChecked());
  }
  EXPECT_FALSE(dialog.btnOK->isEnabled());
  EXPECT_EQ(dialog.btnOK->text(), QStringLiteral("&OK"));
  EXPECT_TRUE(dialog.SelectedLanguage().isEmpty());

  dialog.rbLang[1]->click();
  EXPECT_TRUE(dialog.btnOK->isEnabled());
  EXPECT_EQ(dialog.SelectedLanguage(), QStringLiteral("es"));
}

TEST(ChooseLanguageTest, OffersNoMoreThanTenLanguages) {
  QStringList codes;
  // Twelve codes for ten buttons: "fr" is the tenth, so "he" and "hu" are left out.
  for (const char* code : {"ar", "bg", "cs", "da", "de", "el", "en", "es", "fi", "fr", "he", "hu"})
    codes << QString::fromLatin1(code);
  TFrmChooseLanguage dialog(nullptr, codes);
  const QStringList names = visibleLanguages(dialog);
  ASSERT_EQ(names.size(), 10);
  EXPECT_EQ(names.first(), QStringLiteral("Arabic"));
  EXPECT_EQ(names.last(), QStringLiteral("French"));
}

TEST(ChooseLanguageTest, IsUsedByKeyboardAlone) {
  TFrmChooseLanguage dialog(nullptr, kCarried);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  // The focus widget is looked up anew at every key, so a key goes wherever the one before it
  // moved the focus. It is null without an active window, hence the ASSERT above.
  auto press = [](int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); };
  // Enter and Escape do nothing before a language is chosen.
  press(Qt::Key_Return);
  press(Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), dialog.rbLang[0]);
  press(Qt::Key_Tab);
  press(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), dialog.rbLang[2]);
  press(Qt::Key_Space);
  EXPECT_TRUE(dialog.btnOK->isEnabled());
  // The arrow keys move too; Space changes the choice, which stays single.
  press(Qt::Key_Down);
  // Down has moved the focus to rbLang[3], so this Space chooses "zh"; Up and the next Space go
  // back to "ja".
  press(Qt::Key_Space);
  press(Qt::Key_Up);
  press(Qt::Key_Space);
  press(Qt::Key_Space);  // a second Space keeps the language chosen
  EXPECT_EQ(QApplication::focusWidget(), dialog.rbLang[2]);
  EXPECT_TRUE(dialog.rbLang[2]->isChecked());
  EXPECT_FALSE(dialog.rbLang[3]->isChecked());
  press(Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.SelectedLanguage(), QStringLiteral("ja"));
}

TEST(ChooseLanguageTest, ClickingTheEarthNamesTheOriginal) {
  TFrmChooseLanguage dialog(nullptr, kCarried);
  dialog.show();
  QString shown;
  // The message box holds up the click below until it is closed. The timer is therefore set first:
  // it fires while the box is open, notes the text and closes it. With no box, shown stays empty
  // and the check fails.
  QTimer::singleShot(0, [&shown] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  QTest::mouseClick(dialog.imgEarth, Qt::LeftButton, {}, QPoint(50, 100));
  EXPECT_EQ(shown, QStringLiteral("Original image owned by NASA."));
  EXPECT_EQ(dialog.imgEarth->geometry(), QRect(2, 4, 100, 300));
}

}  // namespace
