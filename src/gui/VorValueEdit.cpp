/*
 * Keeps a number and its shown text in step inside a line edit. Keystrokes are filtered and change
 * only the text; Enter, a real loss of focus or a spin step then has ReadTypedValue turn it into a
 * number. Accepted numbers end in SetValue, which constrains them, rewrites the text and calls
 * OnValueChanged. The special states put a label in place of the number, and while the edit is not
 * applicable SetValue does nothing. Colours, boldness and the spin button follow from the
 * read-only, enabled and valid flags in updateLook, which needs captureNormalLook to have run
 * before it.
 */
#include "gui/VorValueEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "gui/VorSpinButton.h"
#include "gui/VorValueText.h"
#include "sharelib/components/ReportError.h"
#include "sharelib/components/UserMessages.h"
#include "sharelib/components/VorFormat.h"
#include "sharelib/translate/Translate.h"

namespace {

// An absolute tolerance, whatever the size of the values; a range narrower than this counts as no
// range.
constexpr double kSameValue = 1e-10;
constexpr int kWheelStep = 120;
constexpr int kSpinWidth = 15;
constexpr int kSpinHeight = 17;

bool isOneOf(QChar c, const char* characters) {
  // The ASCII test has to come first: toLatin1 gives 0 for a character outside Latin-1, and strchr
  // would find that 0 at the string's end.
  return c.unicode() < 128 && std::strchr(characters, c.toLatin1()) != nullptr;
}

}  // namespace

TVorValueEdit::TVorValueEdit(QWidget* parent) : QLineEdit(parent), spin_(new TVorSpinButton(this)) {
  spin_->resize(kSpinWidth, kSpinHeight);
  spin_->setCursor(Qt::ArrowCursor);
  spin_->SetFocusControl(this);
  spin_->OnUpClick = [this](TVorSpinButton*) { SpinUp(); };
  spin_->OnDownClick = [this](TVorSpinButton*) { SpinDown(); };
  setShownText(FormatValue(value_));
  captureNormalLook();
  updateLook();
}

void TVorValueEdit::Loaded() {
  if (precision_ == 0) format_ = ffExponent;
  if (minValue_ == 0 && maxValue_ == 0) {
    minValue_ = -1e12;
    maxValue_ = 1e12;
  }
  // Taken again because the designed colours and font may have been set after the constructor's
  // capture.
  captureNormalLook();
  updateLook();
}

double TVorValueEdit::MinValue() const {
  // ConstrainValue reads the raw fields instead, so before Loaded an unset range is reported as
  // -1e12 here yet limits nothing.
  return minValue_ == 0 && maxValue_ == 0 ? -1e12 : minValue_;
}

double TVorValueEdit::MaxValue() const {
  return minValue_ == 0 && maxValue_ == 0 ? 1e12 : maxValue_;
}

double TVorValueEdit::ConstrainValue(double v) const {
  // Rounding comes before the range check, so a bound is returned as it stands: with -1 decimals
  // and a maximum of 2.55, 2.57 rounds to 2.6 and comes back as 2.55.
  if (roundoffDecimals_ >= -37 && roundoffDecimals_ <= 37) v = RoundToPower(v, roundoffDecimals_);
  // Bounds that do not differ (both 0 before the window's set-up) do not
  // bound.
  if (std::fabs(maxValue_ - minValue_) <= kSameValue) return v;
  // Tested before the bounds, which is what lets a default outside the range survive.
  if (hasDefault_ && std::fabs(v - defaultValue_) <= kSameValue) return defaultValue_;
  if (!(v >= minValue_)) return minValue_;  // a NaN included
  if (v > maxValue_) return maxValue_;
  return v;
}

QString TVorValueEdit::FormatValue(double v) const {
  const double x = ConstrainValue(v);
  if (precision_ <= 0) return FormatWhole(x);
  // FormatExponent counts only the digits after the separator, hence one less than the significant
  // digits.
  if (format_ == ffExponent) return FormatExponent(x, precision_ - 1);
  return FormatSignificant(precision_, x);
}

void TVorValueEdit::setShownText(const QString& text) {
  // setText would move the caret and drop the selection and undo history, so an unchanged text is
  // left alone.
  if (text != QLineEdit::text()) setText(text);
}

void TVorValueEdit::SetValue(double v) {
  if (specialState_ == ssNotApplicable) return;
  // Leaving the various state assigns the default or 0 through a nested SetValue, so
  // OnValueChanged runs once for that and again for v.
  if (specialState_ == ssVarious) SetSpecialState(ssNone);
  if (hasDefault_ && std::fabs(v - defaultValue_) <= kSameValue) {
    value_ = defaultValue_;
    setShownText(defaultText_);
  } else {
    value_ = ConstrainValue(v);
    setShownText(FormatValue(value_));
  }
  if (OnValueChanged) OnValueChanged(this);
}

void TVorValueEdit::SetText(const QString& text) {
  if (specialState_ == ssNotApplicable) return;
  SetValue(ReadTypedValue(text).value_or(0.0));
}

void TVorValueEdit::SetRoundoffDecimals(int decimals) {
  roundoffDecimals_ = decimals;
  // Reassigning applies the new rounding to number and text alike. It also replaces text not yet
  // validated, calls OnValueChanged and ends the various state.
  SetValue(value_);
}

void TVorValueEdit::SetPrecision(int precision) {
  precision_ = precision;
  SetValue(value_);
}

void TVorValueEdit::SetFormat(TFloatFormat format) {
  format_ = format;
  SetValue(value_);
}

void TVorValueEdit::SetShowSpin(bool show) {
  showSpin_ = show;
  updateLook();
}

void TVorValueEdit::SetReadOnly(bool readOnly) {
  setReadOnly(readOnly);
  updateLook();
}

void TVorValueEdit::SetValid(bool valid) {
  if (valid == valid_) return;
  valid_ = valid;
  updateLook();
}

void TVorValueEdit::SetSpecialState(TSpecialState state) {
  if (state == specialState_) return;
  if (state > ssVarious)
    throw EReportError(QStringLiteral("Unexpected special state: %1").arg(static_cast<int>(state)));
  const TSpecialState previous = specialState_;
  // Stored before the switch, because SetValue below looks at it: with the old state it would
  // return at once or come back here without end.
  specialState_ = state;
  switch (state) {
    case ssNotApplicable:
      SetReadOnly(true);
      setShownText(TranslateText(QStringLiteral("N/A")));
      break;
    case ssVarious:
      SetReadOnly(false);
      setShownText(TranslateText(QStringLiteral("<Various>")));
      break;
    case ssNone:
      SetReadOnly(false);
      // The number held before the special state is not restored; the edit restarts from its
      // default or 0.
      if (previous != ssNone) SetValue(hasDefault_ ? defaultValue_ : 0.0);
      break;
  }
}

// False ends only the not-applicable state; an edit showing various values stays as it is.
void TVorValueEdit::SetIsNA(bool notApplicable) {
  if (notApplicable)
    SetSpecialState(ssNotApplicable);
  else if (specialState_ == ssNotApplicable)
    SetSpecialState(ssNone);
}

bool TVorValueEdit::IsValidChar(QChar c) const {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || isOneOf(c, "+-Ee") ||
         c == QLatin1Char('.') || c == QLatin1Char(',') || c.unicode() < 32;
}

// May move the caret or shrink the selection even when it refuses the character. In "1.5" with the
// caret after the 1, typing "." returns false and leaves the caret before the 5.
bool TVorValueEdit::acceptTypedChar(QChar c) {
  if (!IsValidChar(c)) return false;
  // A sign, separator or exponent letter never doubles: typed next to the
  // same character it is dropped, and the caret steps over one that follows.
  if (!isOneOf(c, "+,-.Ee")) return true;
  const QString current = text();
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int length = selectionLength();
  const auto same = [c](QChar other) { return other.toLower() == c.toLower(); };
  if (start > 0 && same(current[start - 1])) return false;
  if (start < current.size() && same(current[start])) {
    if (length > 1)
      setSelection(start + 1, length - 1);
    else
      setCursorPosition(start + 1);
    return false;
  }
  return true;
}

void TVorValueEdit::typeCharacter(QChar c) {
  // The character is inserted here instead of by QLineEdit's key handling, so read-only has to be
  // checked by hand.
  if (isReadOnly()) return;
  if (acceptTypedChar(c)) insert(QString(c));
}

void TVorValueEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Validated before OnExit, so that the handler finds the new value.
    ValidateText();
    if (OnExit) OnExit(this);
    // A text that was refused keeps the dialog open; otherwise the dialog
    // gets the key for its default button.
    if (lastValidationFailed_)
      event->accept();
    else
      event->ignore();
    return;
  }
  if ((event->modifiers() & Qt::KeypadModifier) &&
      (key == Qt::Key_Period || key == Qt::Key_Comma)) {
    // The keypad's decimal key types the user's separator, whatever its
    // label.
    typeCharacter(DecimalSeparator());
    event->accept();
    return;
  }
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    // An empty text stops here, although a button or the wheel would step it from 0.
    if (ReadTypedValue(text())) key == Qt::Key_Up ? SpinUp() : SpinDown();
    event->accept();
    return;
  }
  const QString typed = event->text();
  // Control characters and longer key texts skip the filter and reach QLineEdit, which handles
  // editing keys and shortcuts.
  if (typed.size() == 1 && typed[0].unicode() >= 32 && !isReadOnly() &&
      !acceptTypedChar(typed[0])) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TVorValueEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Another window or a context menu taking the focus is no leaving of the
  // edit.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
    return;
  ValidateText();
  if (OnExit) OnExit(this);
}

void TVorValueEdit::ValidateText() {
  if (validating_) return;  // the error box takes the focus while it shows
  // Cleared ahead of the early returns, so a text left unchanged counts as accepted.
  lastValidationFailed_ = false;
  if (specialState_ == ssNotApplicable) return;
  const QString typed = text();
  if (hasDefault_ && typed.compare(defaultText_, Qt::CaseInsensitive) == 0) {
    SetValue(defaultValue_);
    return;
  }
  // An untouched text must not be read back, for it can show fewer digits than the value has: with
  // a precision of 0, 2.6 shows as "3" and stays 2.6.
  if (typed.compare(FormatValue(value_), Qt::CaseInsensitive) == 0) return;
  if (specialState_ == ssVarious && typed == TranslateText(QStringLiteral("<Various>"))) return;
  const std::optional<double> v = ReadTypedValue(typed);
  if (v) {
    SetValue(ConstrainValue(*v));
    return;
  }
  lastValidationFailed_ = true;
  validating_ = true;
  QString message = TranslateText(QStringLiteral("\"%s\" is not a valid value"));
  message.replace(QLatin1String("%s"), typed);
  if (!fieldName_.isEmpty()) message = fieldName_ + QStringLiteral(": ") + message;
  ShowErrorMessage(message, TranslateText(QStringLiteral("Error")));
  // Restores the last good value's text; with keepIncorrectValue_ the refused text stays for
  // correction.
  if (!keepIncorrectValue_) SetValue(value_);
  if (isVisible()) {
    setFocus(Qt::OtherFocusReason);
    selectAll();
  }
  // Released only after setFocus, so focus changes caused by the box or by setFocus start no
  // second validation.
  validating_ = false;
}

// Unlike ValidateText it refuses silently. It also steps from what is shown: 2.6 shown as "3" goes
// up to 4 with an increment of 1. A default text that is no number, say "Auto", cannot be stepped.
bool TVorValueEdit::commitTextForSpin() {
  const QString typed = text();
  if (typed.isEmpty()) {
    SetValue(0);
    return true;
  }
  const std::optional<double> v = ReadTypedValue(typed);
  if (!v) return false;
  SetValue(*v);
  return true;
}

void TVorValueEdit::spin(bool up) {
  // isHidden reports an explicit hiding of the button, so a window not yet shown does not block a
  // step.
  if (spin_->isHidden() || isReadOnly()) return;
  if (!commitTextForSpin()) return;
  if (incrementalType_ == itStep) {
    SetValue(up ? value_ + increment_ : value_ - increment_);
  } else {
    const double factor = 1 + increment_ / 100;
    // Dividing makes a step down undo a step up: with 10 percent, 100 becomes 110 and then 100
    // again, where taking off 10 percent would give 99. A value of 0 stays 0.
    SetValue(up ? value_ * factor : value_ / factor);
  }
  if (OnSpin) OnSpin(this);
}

void TVorValueEdit::SpinUp() {
  spin(true);
}

void TVorValueEdit::SpinDown() {
  spin(false);
}

void TVorValueEdit::wheelEvent(QWheelEvent* event) {
  if (isReadOnly()) {
    event->ignore();
    return;
  }
  const int distance = event->angleDelta().y();
  // One notch is 120, so 240 makes two steps; 60 is half a notch, rounds to 0 and is not carried
  // over to the next event.
  const long long steps = std::llabs(RoundHalfEven(static_cast<double>(distance) / kWheelStep));
  for (long long i = 0; i < steps; ++i)
    distance > 0 ? SpinUp() : SpinDown();
  event->accept();
}

// Reads the same palette and font that updateLook writes, so call it only while the edit has its
// ordinary look.
void TVorValueEdit::captureNormalLook() {
  normalBase_ = palette().color(QPalette::Active, QPalette::Base);
  normalText_ = palette().color(QPalette::Active, QPalette::Text);
  normalBold_ = font().bold();
}

void TVorValueEdit::updateLook() {
  const bool dimmed = isReadOnly() || !isEnabled();
  QPalette look = palette();
  look.setColor(QPalette::Base,
                dimmed ? QApplication::palette(this).color(QPalette::Button) : normalBase_);
  // A disabled edit keeps the palette's grey text.
  const QColor textColor = dimmed || valid_ ? normalText_ : QColor(Qt::red);
  look.setColor(QPalette::Active, QPalette::Text, textColor);
  look.setColor(QPalette::Inactive, QPalette::Text, textColor);
  setPalette(look);
  const bool bold = dimmed || valid_ ? normalBold_ : true;
  if (font().bold() != bold) {
    QFont styled = font();
    styled.setBold(bold);
    setFont(styled);
  }
  const bool spinShown = showSpin_ && !dimmed;
  // Visibility is settled before placeSpinButton, which reads it to choose the text margin.
  spin_->setVisible(spinShown);
  spin_->setEnabled(spinShown);
  placeSpinButton();
}

void TVorValueEdit::placeSpinButton() {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
  const int spinWidth = std::max(kSpinWidth, spin_->width());
  // With a width of 100, a frame of 2 and a button of 15, the button starts at 83.
  spin_->setGeometry(width() - frame - spinWidth, frame, spinWidth, height() - 2 * frame);
  // The text never runs under the buttons.
  setTextMargins(0, 0, spin_->isHidden() ? 0 : spinWidth, 0);
}

void TVorValueEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  placeSpinButton();
}

void TVorValueEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  // Covers changes that bypass this class's setters, such as a parent being disabled.
  if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ReadOnlyChange)
    updateLook();
}
