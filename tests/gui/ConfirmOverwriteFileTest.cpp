// The overwrite question on its own; its answers within a run are tested
// with the run.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "gui/ConfirmOverwriteFile.h"
#include "gui/GuiFixture.h"

namespace {

TEST(ConfirmOverwriteFileTest, NamesTheLastComponentOnly) {
  const struct {
    QString Path;
    QString Name;
  } cases[] = {
      {QStringLiteral("/home/u/Reports/Dam.rtf"), QStringLiteral("Dam.rtf")},
      // An HTML report is a folder named after the project.
      {QStringLiteral("/home/u/Reports/Dam"), QStringLiteral("Dam")},
      {QStringLiteral("/home/u/Reports/Dam/"), QStringLiteral("Dam")},
  };
  for (const auto& c : cases) {
    TConfirmOverwriteFile dialog(nullptr);
    dialog.SetFileName(c.Path);
    EXPECT_EQ(
        dialog.lblBody->text(),
        QStringLiteral("The file \"%1\" already exists. What would you like to do?").arg(c.Name));
    EXPECT_EQ(dialog.Choice, ocNone);
  }
}

TEST(ConfirmOverwriteFileTest, LongNameWrapsInsideTheBody) {
  TConfirmOverwriteFile dialog(nullptr);
  dialog.SetFileName(
      QStringLiteral("/r/") +
      QString(12, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("Spillway ")) +
      QStringLiteral(".pdf"));
  dialog.show();
  EXPECT_EQ(dialog.size(), QSize(434, 112));
  EXPECT_TRUE(dialog.lblBody->wordWrap());
  EXPECT_LE(dialog.lblBody->geometry().right(), dialog.Panel2->width() - 10);
  const int lineHeight = dialog.lblBody->fontMetrics().height();
  EXPECT_GT(dialog.lblBody->heightForWidth(dialog.lblBody->width()), lineHeight)
      << "more than one line";
}

// Escape does what the close box does (no answer), which needs no window
// manager; Enter overwrites.
TEST(ConfirmOverwriteFileTest, EscapeClosesWithoutAnAnswerEnterOverwrites) {
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    TConfirmOverwriteFile dialog(nullptr);
    dialog.SetFileName(QStringLiteral("/r/Dam.rtf"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, key);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Choice, key == Qt::Key_Escape ? ocNone : ocOverwrite);
  }
}

}  // namespace
