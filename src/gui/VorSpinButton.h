#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

class TTimerSpeedButton;

// Two stacked arrow buttons that repeat while held. A click on either hands
// the focus to FocusControl (the edit they belong to) and calls OnUpClick or
// OnDownClick with the spin button as sender.
class TVorSpinButton : public QWidget {
 public:
  explicit TVorSpinButton(QWidget* parent = nullptr);

  TTimerSpeedButton* UpButton() const { return upButton_; }
  TTimerSpeedButton* DownButton() const { return downButton_; }
  QPixmap UpGlyph() const;
  void SetUpGlyph(const QPixmap& glyph);
  QPixmap DownGlyph() const;
  void SetDownGlyph(const QPixmap& glyph);
  QWidget* FocusControl() const { return focusControl_; }
  void SetFocusControl(QWidget* control) { focusControl_ = control; }
  // Whether the spin button takes the focus itself (off by default).
  bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
  void SetTabStop(bool tabStop);

  std::function<void(TVorSpinButton*)> OnUpClick;
  std::function<void(TVorSpinButton*)> OnDownClick;

  QSize sizeHint() const override { return {20, 25}; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TTimerSpeedButton* createButton(const QPixmap& glyph, bool up);
  void buttonPressed(TTimerSpeedButton* button);
  void setFocusedButton(TTimerSpeedButton* button);
  void clickButton(TTimerSpeedButton* button);

  TTimerSpeedButton* upButton_;
  TTimerSpeedButton* downButton_;
  TTimerSpeedButton* focusedButton_;
  QPointer<QWidget> focusControl_;
};

// The default glyphs: a black triangle 7 pixels wide and 4 high, pointing
// up or down, centred on a transparent 9 by 6 picture.
QPixmap SpinArrowGlyph(bool up);
