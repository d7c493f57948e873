// The progress window: what it shows for what it is given, its layout, and
// its button.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>

#include "gui/BusyBox.h"
#include "gui/GuiFixture.h"

namespace {

// Runs the progress window through its owner object and reads the widgets back, so the tests check
// real geometry, text and state. Every test opens the box with Show or ShowProgress and reaches
// the window through the arrow operator, which needs an open box. Show on an open box alters it
// instead of starting afresh, so cases that need a new window call Close in between. The members
// are destroyed in reverse order, BusyBox before the owner_ widget that it was given as parent.
class BusyBoxTest : public ::testing::Test {
 protected:
  ~BusyBoxTest() override {
    BusyBox.Close();
    // The window goes by deleteLater(): gone before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QWidget owner_;
  TBusyBox BusyBox;
};

TEST_F(BusyBoxTest, WhatIsShownDecidesTheHeight) {
  // Does nothing when called: these cases depend only on whether a handler is present.
  const auto handler = [](QObject*) {};
  const struct {
    const char* Case;
    QString Button;
    TButtonClickHandler Handler;
    int Min, Max;
    int Height;
  } cases[] = {
      {"bar and button", QStringLiteral("Cancel"), handler, 0, 5, 122},
      // The bar's bottom edge to the button's: 31 pixels.
      {"no button", QString(), nullptr, 0, 5, 91},
      // The message's bottom edge to the bar's: 35 pixels.
      {"no chapters: no bar", QStringLiteral("Cancel"), handler, 0, 0, 87},
      {"neither", QString(), nullptr, 3, 3, 56},
  };
  // The heights add up: 122 less 31 without the button is 91, 122 less 35 without the bar is 87,
  // and less both is 56.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    BusyBox.Show(QStringLiteral("Please wait..."), QStringLiteral("Generating report..."), c.Button,
                 QString(), c.Handler, c.Min, c.Max, &owner_);
    ASSERT_TRUE(BusyBox);
    EXPECT_EQ(BusyBox->height(), c.Height);
    // Equal limits mean no bar, whatever their value, which is why one case uses 3 and 3 instead
    // of zeros.
    const bool bar = c.Min != c.Max;
    EXPECT_EQ(BusyBox->pbProgress->isVisible(), bar);
    EXPECT_EQ(BusyBox->lblProgress->isVisible(), bar);
    EXPECT_EQ(BusyBox->btnClickable->isVisible(), static_cast<bool>(c.Handler));
    if (c.Handler) {
      // QRect::bottom() is the last row inside the rectangle, so 115 in a window 122 high leaves
      // six rows free below the button.
      EXPECT_EQ(BusyBox->btnClickable->geometry().bottom(), c.Height - 7);
      EXPECT_EQ(BusyBox->btnClickable->geometry().right(), BusyBox->width() - 8);
      EXPECT_TRUE(BusyBox->btnClickable->isEnabled());
    }
    EXPECT_EQ(BusyBox->windowTitle(), QStringLiteral("Please wait..."));
    EXPECT_EQ(BusyBox->lblText->text(), QStringLiteral("Generating report..."));
    if (bar) {
      EXPECT_EQ(BusyBox->pbProgress->minimum(), c.Min);
      EXPECT_EQ(BusyBox->pbProgress->maximum(), c.Max);
      EXPECT_EQ(BusyBox->pbProgress->value(), c.Min);
      EXPECT_EQ(BusyBox->width(), 380);
    }
    // Without this the next case would update the open window and keep its old bar and button.
    BusyBox.Close();
    EXPECT_FALSE(BusyBox);
  }
}

TEST_F(BusyBoxTest, WithoutABarTheWindowFitsTheMessage) {
  const QString longText(90, QLatin1Char('w'));
  for (const QString& text : {QStringLiteral("Wait"), longText}) {
    BusyBox.Show(QStringLiteral("Busy"), text, QString(), QString(), nullptr, 0, 0, &owner_);
    const int oneLine = BusyBox->lblText->fontMetrics().horizontalAdvance(text);
    // The text gets 15 percent of slack plus 44 pixels, but the window is never narrower than 200.
    // A text of 100 pixels gives 159 and so 200; one of 1000 gives 1194.
    const int expected = std::max(200, static_cast<int>(std::nearbyint(oneLine * 1.15)) + 44);
    EXPECT_EQ(BusyBox->frameGeometry().width(), expected)
        << text.size() << " characters, " << oneLine << " px";
    // The message is one line, centred, and within the window.
    EXPECT_GE(BusyBox->lblText->width(), oneLine);
    EXPECT_LE(BusyBox->lblText->geometry().right(), BusyBox->width());
    EXPECT_TRUE(BusyBox->lblText->alignment() & Qt::AlignHCenter);
    BusyBox.Close();
  }
}

TEST_F(BusyBoxTest, AClickReachesTheHandlerOnce) {
  int calls = 0;
  // Starts as true so that the check at the end fails if the handler never runs.
  bool enabledDuringCall = true;
  BusyBox.ShowProgress(
      QStringLiteral("Please wait..."), QStringLiteral("Generating report..."),
      QStringLiteral("Cancel"), QString(),
      [&](QObject* sender) {
        ++calls;
        enabledDuringCall = BusyBox->btnClickable->isEnabled();
        EXPECT_EQ(sender, BusyBox->btnClickable);
      },
      0, 4, &owner_);
  BusyBox->btnClickable->click();
  // QAbstractButton::click() does nothing on a disabled button, so the count stays at one.
  BusyBox->btnClickable->click();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(enabledDuringCall);
}

TEST_F(BusyBoxTest, UpdatesMoveTheBarAndKeepAnEmptyText) {
  BusyBox.ShowProgress(
      QStringLiteral("Please wait..."), QStringLiteral("Generating report..."),
      QStringLiteral("Cancel"), QString(), [](QObject*) {}, 0, 4, &owner_);
  BusyBox.Update(1, QStringLiteral("Load cases"));
  EXPECT_EQ(BusyBox->pbProgress->value(), 1);
  EXPECT_EQ(BusyBox->lblProgress->text(), QStringLiteral("Load cases"));
  BusyBox.Update(2, QString());
  EXPECT_EQ(BusyBox->pbProgress->value(), 2);
  EXPECT_EQ(BusyBox->lblProgress->text(), QStringLiteral("Load cases"));

  // A second call changes only what it passes.
  BusyBox.Show(QString(), QStringLiteral("Almost done"), QString(), QString(), nullptr, 0, 0,
               &owner_);
  // The empty title, null handler and 0 to 0 range count as not passed here, while on a new box
  // the same range means no bar.
  EXPECT_EQ(BusyBox->windowTitle(), QStringLiteral("Please wait..."));
  EXPECT_EQ(BusyBox->lblText->text(), QStringLiteral("Almost done"));
  EXPECT_TRUE(BusyBox->pbProgress->isVisible());
  EXPECT_TRUE(BusyBox->btnClickable->isVisible());
  EXPECT_EQ(BusyBox->pbProgress->value(), 2);

  // The progress box wants its bar and button: a box without them, or of
  // another owner, is replaced.
  const QPointer<TFrmBusyBox> first = BusyBox.Box();
  QWidget otherOwner;
  BusyBox.ShowProgress(
      QStringLiteral("Other"), QStringLiteral("x"), QStringLiteral("Stop"), QString(),
      [](QObject*) {}, 0, 2, &otherOwner);
  EXPECT_NE(BusyBox.Box(), first.data());
  EXPECT_EQ(BusyBox->parentWidget(), &otherOwner);
  // otherOwner is destroyed at the end of this body, before the fixture's destructor runs, and
  // would delete a box that is still its child.
  BusyBox.Close();
  BusyBox.Update(1, QStringLiteral("no box: nothing happens"));
}

}  // namespace
