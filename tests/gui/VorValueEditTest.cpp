/*
 * Keys, wheel turns, button presses and direct calls drive a TVorValueEdit here, and the tests
 * read back its text, value, focus and the messages it raised. Each test starts from a fixture
 * holding a window with two edits at 3.5, the second giving Tab somewhere to take the focus. Typed
 * text and the stored value are separate: the text becomes a value when the edit is left, Enter is
 * pressed or a spin step begins, and a refused text leaves the value as it was. Tests that look at
 * focus or visibility must show the window first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "common/TestSupport.h"
#include "gui/GuiTestSupport.h"
#include "gui/VorSpinButton.h"
#include "gui/VorTimerSpeedButton.h"
#include "gui/VorValueEdit.h"

namespace {

// A window with two edits set up as the page settings dialog sets up its
// lengths: 0 to 20000, four significant digits, the value 3.5.
class VorValueEditTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the point is already the separator when the edits first
  // write their text. The edits and the layout have the window as parent and are deleted with it.
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    edit_ = makeEdit();
    other_ = makeEdit();
    layout->addWidget(edit_);
    layout->addWidget(other_);
  }

  // Needs window_ to exist, since it becomes the edit's parent. The range and the value are set
  // before Loaded() is called.
  TVorValueEdit* makeEdit() {
    auto* edit = new TVorValueEdit(window_.get());
    edit->SetMaxValue(20000);
    edit->SetValue(3.5);
    edit->Loaded();
    edit->resize(68, 21);
    return edit;
  }

  // Replaces the edit's text by typing, as a user does.
  void type(const QString& keys) {
    // With all text selected, the first key replaces it. Typing an empty string would send no key
    // and leave the old text, so that case presses Delete on the selection instead.
    edit_->selectAll();
    if (keys.isEmpty())
      QTest::keyClick(edit_, Qt::Key_Delete);
    else
      QTest::keyClicks(edit_, keys);
  }

  // Members are destroyed in reverse order, so the window and its edits go first, while the
  // message recorder and the separator scope still exist.
  guitest::TDecimalSeparatorScope point_{QLatin1Char('.')};
  guitest::TMessageRecorder boxes_;
  std::unique_ptr<QWidget> window_;
  TVorValueEdit* edit_ = nullptr;
  TVorValueEdit* other_ = nullptr;
};

// One typed text and what the edit must hold afterwards. 20000 is shown as "20.00E3": four
// significant digits and an exponent that is a multiple of three.
struct TTypedCase {
  const char* keys;
  bool leaveByTab;  // else by Enter
  const char* shown;
  double value;
  const char* error;  // empty: none
};

// Numbers out of range are moved to the nearest limit without a message: 25000 becomes 20000 and
// -5 becomes 0. Unreadable text raises one message and brings back 3.5. For ".." the message
// quotes a single point, because the second one is dropped while typing.
TEST_F(VorValueEditTest, TypedTextIsCheckedWhenTheEditIsLeft) {
  ASSERT_TRUE(guitest::ShowActive(window_.get()));
  const TTypedCase cases[] = {
      {"25000", true, "20.00E3", 20000, ""},
      {"25000", false, "20.00E3", 20000, ""},
      {"-5", true, "0.000", 0, ""},
      {"2.487", false, "2.487", 2.487, ""},
      {"..", true, "3.500", 3.5, "\".\" is not a valid value"},
      {"", false, "3.500", 3.5, "\"\" is not a valid value"},
      {"1e999", true, "3.500", 3.5, "\"1e999\" is not a valid value"},
      // The other decimal separator is the same number, never another one.
      {"1,5", false, "1.500", 1.5, ""},
      {"1,5.2", false, "3.500", 3.5, "\"1,5.2\" is not a valid value"},
  };
  for (const TTypedCase& c : cases) {
    SCOPED_TRACE(c.keys);
    // Each round needs the start value again, as it is what a refused text falls back to, and the
    // focus again, as an accepted Tab has moved it to the other edit.
    edit_->SetValue(3.5);
    edit_->setFocus();
    boxes_.Messages.clear();
    type(QString::fromLatin1(c.keys));
    if (c.leaveByTab)
      QTest::keyClick(edit_, Qt::Key_Tab);
    else
      QTest::keyClick(edit_, Qt::Key_Return);
    EXPECT_EQ(edit_->text(), c.shown);
    EXPECT_DOUBLE_EQ(edit_->Value(), c.value);
    if (*c.error) {
      // Comparing whole lists also proves that exactly one box appeared, which is why messages and
      // captions are both emptied for each round.
      EXPECT_EQ(boxes_.Messages, QStringList{QString::fromLatin1(c.error)});
      EXPECT_EQ(boxes_.Captions, QStringList{"Error"});
      // The refused text's edit keeps the focus, its text selected.
      EXPECT_TRUE(edit_->hasFocus());
      EXPECT_EQ(edit_->selectedText(), c.shown);
    } else {
      EXPECT_TRUE(boxes_.Messages.isEmpty());
    }
    boxes_.Captions.clear();
  }
}

TEST_F(VorValueEditTest, EnterPassesToTheDialogUnlessTheTextWasRefused) {
  type("7");
  // The event is built and sent by hand because its accepted flag has to be read afterwards. An
  // ignored key press travels on to the parent widgets, which is how a dialog gets to act on
  // Enter.
  QKeyEvent taken(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(edit_, &taken);
  EXPECT_FALSE(taken.isAccepted());
  EXPECT_DOUBLE_EQ(edit_->Value(), 7);
  // Enter on a refused text is accepted, so it stops at the edit and a dialog would not close on
  // it. The text goes back to the last committed value, 7.
  edit_->setText(QStringLiteral("."));
  QKeyEvent refused(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(edit_, &refused);
  EXPECT_TRUE(refused.isAccepted());
  EXPECT_FALSE(edit_->TextAccepted());
  EXPECT_EQ(edit_->text(), "7.000");
}

// The text and caret before and after one key press; a caret of 1 in "1.5" stands between the "1"
// and the point.
struct TKeyCase {
  char separator;
  const char* before;
  int caret;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* after;
  int caretAfter;
};

// A key is dropped, inserted, or moves the caret over the same character already standing there.
// With a comma as separator the keypad's point enters a comma, while the main keyboard's point
// stays a point.
TEST_F(VorValueEditTest, KeysThatCannotBelongToANumberAreDropped) {
  const TKeyCase cases[] = {
      {'.', "1.5", 2, Qt::Key_Period, Qt::NoModifier, "1.5", 2},  // after a "."
      {'.', "1.5", 1, Qt::Key_Period, Qt::NoModifier, "1.5", 2},  // before one: steps over
      {'.', "1E5", 1, Qt::Key_E, Qt::NoModifier, "1E5", 2},       // "e" before "E"
      {'.', "-5", 0, Qt::Key_Minus, Qt::NoModifier, "-5", 1},
      {'.', "12", 2, Qt::Key_X, Qt::NoModifier, "12", 2},
      {'.', "12", 2, Qt::Key_Comma, Qt::NoModifier, "12,", 3},
      {'.', "12", 2, Qt::Key_Period, Qt::KeypadModifier, "12.", 3},
      {'.', "12", 2, Qt::Key_E, Qt::NoModifier, "12e", 3},
      {',', "12", 2, Qt::Key_Period, Qt::NoModifier, "12.", 3},
      {',', "12", 2, Qt::Key_Comma, Qt::NoModifier, "12,", 3},
      {',', "12", 2, Qt::Key_Period, Qt::KeypadModifier, "12,", 3},
      {',', "1,5", 1, Qt::Key_Period, Qt::KeypadModifier, "1,5", 2},
  };
  for (const TKeyCase& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " " + std::to_string(c.caret));
    guitest::TDecimalSeparatorScope separator(QLatin1Char(c.separator));
    // The caret is placed after the text because setText moves it to the end.
    edit_->setText(QString::fromLatin1(c.before));
    edit_->setCursorPosition(c.caret);
    QTest::keyClick(edit_, c.key, c.modifiers);
    EXPECT_EQ(edit_->text(), c.after);
    EXPECT_EQ(edit_->cursorPosition(), c.caretAfter);
  }
}

TEST_F(VorValueEditTest, WheelStepsOncePerNotchRoundedToEven) {
  // A notch is 120 units and the quotient is rounded with ties to even: 60 gives 0.5 and so no
  // step, 180 gives 1.5 and so two steps, 300 gives 2.5 and so also two, from 3.5 to 5.5.
  const std::pair<int, double> turns[] = {{60, 3.5},   {120, 4.5},  {180, 5.5},
                                          {-120, 2.5}, {-180, 1.5}, {300, 5.5}};
  for (const auto& [distance, value] : turns) {
    edit_->SetValue(3.5);
    guitest::TurnWheel(edit_, distance);
    EXPECT_DOUBLE_EQ(edit_->Value(), value) << distance;
  }
  edit_->SetValue(3.5);
  edit_->SetReadOnly(true);
  guitest::TurnWheel(edit_, 120);
  EXPECT_DOUBLE_EQ(edit_->Value(), 3.5);
}

// A step down divides by the factor a step up multiplies by, so the two cancel out: 100 * 1.1 =
// 110 and 110 / 1.1 = 100. Taking 10 percent off 110 would give 99.
TEST_F(VorValueEditTest, PercentageStepsMultiplyAndDivide) {
  edit_->SetIncrementalType(itPercentage);
  edit_->SetIncrement(10);
  edit_->SetValue(100);
  edit_->SpinUp();
  EXPECT_EQ(edit_->text(), "110.0");
  edit_->SpinDown();
  EXPECT_EQ(edit_->text(), "100.0");
}

TEST_F(VorValueEditTest, ASpinStepCommitsTheTypedTextFirst) {
  int changes = 0;
  int spins = 0;
  edit_->OnValueChanged = [&](TVorValueEdit*) { ++changes; };
  edit_->OnSpin = [&](TVorValueEdit*) { ++spins; };
  type("7");
  edit_->SpinUp();
  EXPECT_DOUBLE_EQ(edit_->Value(), 8);
  EXPECT_EQ(changes, 2);  // the commit and the step
  EXPECT_EQ(spins, 1);
  // A step reads an empty text as 0 and so arrives at 1, whereas Enter on an empty text is
  // refused.
  type("");
  edit_->SpinUp();
  EXPECT_DOUBLE_EQ(edit_->Value(), 1);
  // An unreadable text ends the step with nothing changed.
  edit_->setText(QStringLiteral("1..2"));
  edit_->SpinUp();
  EXPECT_EQ(edit_->text(), "1..2");
  EXPECT_DOUBLE_EQ(edit_->Value(), 1);
  EXPECT_EQ(spins, 2);
}

// Up and down go 3.5, 4.5, 3.5, 2.5. A lone point is no number, so the key changes nothing.
TEST_F(VorValueEditTest, UpAndDownKeysStepOnlyAReadableText) {
  QTest::keyClick(edit_, Qt::Key_Up);
  EXPECT_DOUBLE_EQ(edit_->Value(), 4.5);
  QTest::keyClick(edit_, Qt::Key_Down);
  QTest::keyClick(edit_, Qt::Key_Down);
  EXPECT_DOUBLE_EQ(edit_->Value(), 2.5);
  edit_->setText(QStringLiteral("."));
  QTest::keyClick(edit_, Qt::Key_Up);
  EXPECT_DOUBLE_EQ(edit_->Value(), 2.5);
}

// A short click steps once, on release. While the button is held each timer turn steps too, and
// the release adds a last step: one click, two turns and one release make four steps, from 3.5 to
// 7.5.
TEST_F(VorValueEditTest, SpinButtonStepsOnReleaseAndRepeatsWhileHeld) {
  ASSERT_TRUE(guitest::ShowActive(window_.get()));
  TTimerSpeedButton* up = edit_->SpinButton()->UpButton();
  int steps = 0;
  edit_->OnSpin = [&](TVorValueEdit*) { ++steps; };

  QTest::mousePress(up, Qt::LeftButton);
  EXPECT_EQ(steps, 0);
  QTest::mouseRelease(up, Qt::LeftButton);
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(edit_->hasFocus());  // the click hands the focus to the edit

  // Held: the repeat timer runs, the first turn after 400 ms, then every
  // 100 ms. Its turns are given here rather than waited for, so that what a
  // turn does is checked without depending on when the machine gets to it.
  QTest::mousePress(up, Qt::LeftButton);
  const QTimer* repeat = up->RepeatTimer();
  ASSERT_NE(repeat, nullptr);
  ASSERT_TRUE(repeat->isActive());
  EXPECT_EQ(repeat->interval(), TTimerSpeedButton::kFirstRepeatMs);
  // A QTimer fires when it receives a timer event carrying its own id. The id is read anew at each
  // turn, because changing the interval of a running timer can give it another one.
  const auto turn = [repeat] {
    QTimerEvent tick(repeat->timerId());
    QCoreApplication::sendEvent(const_cast<QTimer*>(repeat), &tick);
  };
  turn();
  EXPECT_EQ(steps, 2);
  ASSERT_TRUE(repeat->isActive());
  EXPECT_EQ(repeat->interval(), TTimerSpeedButton::kRepeatMs);
  turn();
  EXPECT_EQ(steps, 3);
  QTest::mouseRelease(up, Qt::LeftButton);
  EXPECT_EQ(steps, 4);
  EXPECT_FALSE(repeat->isActive());
  EXPECT_DOUBLE_EQ(edit_->Value(), 3.5 + steps);
}

// Precision 0 rounds ties to even, so 2.5 shows "2" and 3.5 shows "4".
TEST_F(VorValueEditTest, ShowsTheValueInItsFormat) {
  edit_->SetPrecision(0);
  const std::pair<double, const char*> whole[] = {{2.5, "2"}, {3.5, "4"}, {1122.52, "1123"}};
  for (const auto& [value, shown] : whole) {
    edit_->SetValue(value);
    EXPECT_EQ(edit_->text(), shown);
  }
  edit_->SetPrecision(4);
  edit_->SetFormat(ffExponent);
  edit_->SetValue(12346);
  EXPECT_EQ(edit_->text(), "1.235E04");
  // Changing the format or the rounding rewrites the text without a new SetValue. 12346 reads
  // "12.35E3" with four digits, then "12.00E3" once it is rounded to thousands.
  edit_->SetFormat(ffGeneral);
  EXPECT_EQ(edit_->text(), "12.35E3");
  edit_->SetRoundoffDecimals(3);
  EXPECT_EQ(edit_->text(), "12.00E3");
}

TEST_F(VorValueEditTest, EveryAssignmentIsReportedAndTheDefaultHasItsText) {
  int changes = 0;
  edit_->OnValueChanged = [&](TVorValueEdit*) { ++changes; };
  // Assigning the value already held still counts as a change.
  edit_->SetValue(edit_->Value());
  EXPECT_EQ(changes, 1);

  edit_->SetHasDefault(true);
  edit_->SetDefaultValue(-1);  // outside the range
  edit_->SetDefaultText(QStringLiteral("Auto"));
  // A value this close to the default is taken as the default itself: the stored value becomes
  // exactly -1, and the range starting at 0 does not move it.
  edit_->SetValue(-1 + 1e-11);
  EXPECT_EQ(edit_->text(), "Auto");
  EXPECT_DOUBLE_EQ(edit_->Value(), -1);
  edit_->SetValue(5);
  // The default's text is matched without regard to case and then shown as it was set.
  edit_->setText(QStringLiteral("aUTO"));  // pasted: letters cannot be typed
  QTest::keyClick(edit_, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(edit_->Value(), -1);
  EXPECT_EQ(edit_->text(), "Auto");
}

TEST_F(VorValueEditTest, TextAssignmentReadsEitherSeparator) {
  guitest::TDecimalSeparatorScope comma(QLatin1Char(','));
  edit_->SetText(QStringLiteral("2,5"));
  EXPECT_DOUBLE_EQ(edit_->Value(), 2.5);
  edit_->SetText(QStringLiteral("4.5"));
  EXPECT_DOUBLE_EQ(edit_->Value(), 4.5);
  EXPECT_EQ(edit_->text(), "4,500");
  // Unreadable text assigned by code gives 0, unlike typed text, which leaves the old value in
  // place.
  edit_->SetText(QStringLiteral("junk"));
  EXPECT_DOUBLE_EQ(edit_->Value(), 0);
}

// Where the separator is a comma, a point typed instead reads the same.
TEST_F(VorValueEditTest, EitherSeparatorTypedGivesTheSameNumberWhereItIsAComma) {
  guitest::TDecimalSeparatorScope comma(QLatin1Char(','));
  for (const char* typed : {"1,5", "1.5"}) {
    SCOPED_TRACE(typed);
    // Starting from 7 keeps the first round's 1.5 from making the second round pass.
    edit_->SetValue(7);
    edit_->selectAll();
    QTest::keyClicks(edit_, QString::fromLatin1(typed));
    QTest::keyClick(edit_, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(edit_->Value(), 1.5);
    EXPECT_EQ(edit_->text(), "1,500");
  }
}

TEST_F(VorValueEditTest, LookFollowsReadOnlyEnabledAndValid) {
  // isVisible() is false for any child of a window that is not shown, so the checks on the spin
  // button need this.
  ASSERT_TRUE(guitest::ShowActive(window_.get()));
  const QColor normalBase = edit_->palette().color(QPalette::Base);
  EXPECT_TRUE(edit_->SpinButton()->isVisible());

  edit_->SetValid(false);
  EXPECT_EQ(edit_->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
  EXPECT_TRUE(edit_->font().bold());
  edit_->SetValid(true);
  EXPECT_FALSE(edit_->font().bold());

  edit_->SetReadOnly(true);
  EXPECT_FALSE(edit_->SpinButton()->isVisible());
  EXPECT_EQ(edit_->palette().color(QPalette::Base),
            QApplication::palette(edit_).color(QPalette::Button));
  edit_->SpinUp();
  EXPECT_DOUBLE_EQ(edit_->Value(), 3.5);
  edit_->SetReadOnly(false);
  EXPECT_TRUE(edit_->SpinButton()->isVisible());
  EXPECT_EQ(edit_->palette().color(QPalette::Base), normalBase);

  // Disabled with its window, as the custom size edits are with their group.
  window_->setEnabled(false);
  EXPECT_FALSE(edit_->SpinButton()->isVisible());
  window_->setEnabled(true);
  EXPECT_TRUE(edit_->SpinButton()->isVisible());

  edit_->SetShowSpin(false);
  // Going into read-only and out again must not bring back buttons that SetShowSpin(false) has
  // hidden.
  edit_->SetReadOnly(true);
  edit_->SetReadOnly(false);
  EXPECT_FALSE(edit_->SpinButton()->isVisible());
  // The text stops short of the spin buttons only while they show.
  EXPECT_EQ(edit_->textMargins().right(), 0);
  edit_->SetShowSpin(true);
  EXPECT_GE(edit_->textMargins().right(), 15);
}

TEST_F(VorValueEditTest, SpecialStatesShowTheirTextsAndBlockOrReleaseTheValue) {
  // N/A makes the edit read-only and ignores assignments, so 3.5 survives the 9.
  edit_->SetIsNA(true);
  EXPECT_EQ(edit_->text(), "N/A");
  EXPECT_TRUE(edit_->ReadOnly());
  edit_->SetValue(9);
  edit_->ValidateText();
  EXPECT_EQ(edit_->text(), "N/A");
  EXPECT_DOUBLE_EQ(edit_->Value(), 3.5);

  // The various state leaves the edit writable, its text passes validation without a message, and
  // the next assignment ends the state.
  edit_->SetSpecialState(ssVarious);
  EXPECT_EQ(edit_->text(), "<Various>");
  EXPECT_FALSE(edit_->ReadOnly());
  edit_->ValidateText();
  EXPECT_TRUE(boxes_.Messages.isEmpty());
  edit_->SetValue(9);
  EXPECT_EQ(edit_->SpecialState(), ssNone);
  EXPECT_EQ(edit_->text(), "9.000");

  edit_->SetIsNA(true);
  // Leaving N/A sets 0 and does not restore the 9 held before.
  edit_->SetIsNA(false);  // back to none: the value 0
  EXPECT_EQ(edit_->text(), "0.000");
  EXPECT_THROW(edit_->SetSpecialState(static_cast<TSpecialState>(7)), std::exception);
}

}  // namespace
