#pragma once

#include <QColor>
#include <QLineEdit>
#include <QString>
#include <cstdint>
#include <functional>

class TVorSpinButton;

enum TIncrementType : std::uint8_t { itStep = 0, itPercentage = 1 };
enum TSpecialState : std::uint8_t { ssNone = 0, ssNotApplicable = 1, ssVarious = 2 };
// Only ffExponent is treated apart; every other format shows significant
// digits.
enum TFloatFormat : std::uint8_t { ffGeneral = 0, ffExponent = 1, ffFixed = 2, ffNumber = 3 };

// A single-line edit for one floating-point value. It filters keystrokes,
// keeps the value in its range, rounds it, shows it with a number of
// significant digits, and steps it with its spin buttons, the Up and Down
// keys and the mouse wheel. Typing changes only the text: the value follows
// when the text is validated (Enter, or the edit losing the focus), on a
// spin step, or when the program assigns Value or Text.
class TVorValueEdit : public QLineEdit {
 public:
  explicit TVorValueEdit(QWidget* parent = nullptr);

  // The end of a window's set-up, once the designed properties are set: a
  // Precision of 0 switches to the exponent format, bounds that are both 0
  // become -1e12 and 1e12, and the current colours and font style become
  // the normal look.
  void Loaded();

  double Value() const { return value_; }
  // Constrains and shows v; calls OnValueChanged after every assignment,
  // changed or not. Ignored while not applicable.
  void SetValue(double v);
  // The edit's text (QLineEdit::text). SetText assigns the number it reads
  // (also with "." as separator), or 0.
  QString Text() const { return text(); }
  void SetText(const QString& text);

  bool HasDefault() const { return hasDefault_; }
  void SetHasDefault(bool hasDefault) { hasDefault_ = hasDefault; }
  const QString& DefaultText() const { return defaultText_; }
  void SetDefaultText(const QString& text) { defaultText_ = text; }
  double DefaultValue() const { return defaultValue_; }
  void SetDefaultValue(double value) { defaultValue_ = value; }
  double Increment() const { return increment_; }
  void SetIncrement(double increment) { increment_ = increment; }
  // Both bounds 0 read as -1e12 and 1e12.
  double MinValue() const;
  void SetMinValue(double value) { minValue_ = value; }
  double MaxValue() const;
  void SetMaxValue(double value) { maxValue_ = value; }
  // Values are rounded to a multiple of 10^RoundoffDecimals (-38: never).
  int RoundoffDecimals() const { return roundoffDecimals_; }
  void SetRoundoffDecimals(int decimals);
  // Significant digits shown; 0 shows whole numbers.
  int Precision() const { return precision_; }
  void SetPrecision(int precision);
  TFloatFormat Format() const { return format_; }
  void SetFormat(TFloatFormat format);
  TIncrementType IncrementalType() const { return incrementalType_; }
  void SetIncrementalType(TIncrementType type) { incrementalType_ = type; }
  // The field's name in the window ("Custom size, Width"), said first in a
  // refusal; empty: the refusal names only the text.
  void SetFieldName(const QString& name) { fieldName_ = name; }
  const QString& FieldName() const { return fieldName_; }
  bool KeepIncorrectValueOnPressEnter() const { return keepIncorrectValue_; }
  void SetKeepIncorrectValueOnPressEnter(bool keep) { keepIncorrectValue_ = keep; }

  bool ShowSpin() const { return showSpin_; }
  void SetShowSpin(bool show);
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool readOnly);
  bool Enabled() const { return isEnabled(); }
  void SetEnabled(bool enabled) { setEnabled(enabled); }
  // False shows the text red and bold.
  bool Valid() const { return valid_; }
  void SetValid(bool valid);
  TSpecialState SpecialState() const { return specialState_; }
  void SetSpecialState(TSpecialState state);
  bool IsNA() const { return specialState_ == ssNotApplicable; }
  void SetIsNA(bool notApplicable);

  TVorSpinButton* SpinButton() const { return spin_; }

  // The text of a value as the edit shows it (constrained first).
  QString FormatValue(double v) const;
  // v rounded and kept in the range (the default value may lie outside).
  double ConstrainValue(double v) const;

  // Whether a typed character may enter the text at all.
  virtual bool IsValidChar(QChar c) const;
  // One step up or down, only while the spin buttons show and the edit is
  // writable: the typed text is committed first (an unreadable one ends the
  // step), then Increment is added or subtracted, or applied as a
  // percentage.
  virtual void SpinUp();
  virtual void SpinDown();
  // Takes the typed text as the value; an unreadable text shows an error
  // box and puts the value's text back. Runs on Enter and on focus loss.
  virtual void ValidateText();
  // False after a validation that refused the text (and showed the error).
  bool TextAccepted() const { return !lastValidationFailed_; }

  std::function<void(TVorValueEdit*)> OnValueChanged;
  std::function<void(TVorValueEdit*)> OnSpin;
  // After a validation on Enter or on losing the focus.
  std::function<void(TVorValueEdit*)> OnExit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void spin(bool up);
  bool commitTextForSpin();
  bool acceptTypedChar(QChar c);
  void typeCharacter(QChar c);
  void captureNormalLook();
  void updateLook();
  void placeSpinButton();
  void setShownText(const QString& text);

  TVorSpinButton* spin_;
  double value_ = 0;
  double defaultValue_ = 0;
  double increment_ = 1.0;
  double minValue_ = 0;
  double maxValue_ = 0;
  QString defaultText_;
  int roundoffDecimals_ = -38;
  int precision_ = 4;
  TFloatFormat format_ = ffGeneral;
  TIncrementType incrementalType_ = itStep;
  TSpecialState specialState_ = ssNone;
  bool hasDefault_ = false;
  bool keepIncorrectValue_ = false;
  QString fieldName_;
  bool showSpin_ = true;
  bool valid_ = true;
  bool validating_ = false;
  bool lastValidationFailed_ = false;
  QColor normalBase_;
  QColor normalText_;
  bool normalBold_ = false;
};
