/*
 * Joins two repeating buttons into one control and brings mouse and keyboard input to the same two
 * callbacks. A mouse press first settles the focus, then the button's OnClick leads to OnUpClick
 * or OnDownClick. Keys trigger the buttons directly, and focusedButton_ holds the one that Space
 * triggers and that shows the focus rectangle.
 */
#include "gui/VorSpinButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "gui/VorTimerSpeedButton.h"

QPixmap SpinArrowGlyph(bool up) {
  QPixmap glyph(9, 6);
  glyph.fill(Qt::transparent);
  QPainter painter(&glyph);
  painter.setPen(Qt::black);
  // Rows of 7, 5, 3 and 1 pixels, one row above the other.
  for (int row = 0; row < 4; ++row) {
    // Row 0 is the 7-pixel base: the up arrow has it at y = 4 and its tip at y = 1, the down arrow
    // the other way round.
    const int y = up ? 4 - row : 1 + row;
    painter.drawLine(1 + row, y, 7 - row, y);
  }
  return glyph;
}

TVorSpinButton::TVorSpinButton(QWidget* parent)
    : QWidget(parent),
      upButton_(createButton(SpinArrowGlyph(true), true)),
      downButton_(createButton(SpinArrowGlyph(false), false)),
      focusedButton_(upButton_) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(true);
  resize(20, 25);
}

TTimerSpeedButton* TVorSpinButton::createButton(const QPixmap& glyph, bool up) {
  auto* button = new TTimerSpeedButton(this);
  button->SetGlyph(glyph);
  button->SetAutoRepeatAllowed(true);
  // The callbacks are looked up at click time, so they can be set or replaced after construction.
  button->OnClick = [this, up] {
    if (up && OnUpClick) OnUpClick(this);
    if (!up && OnDownClick) OnDownClick(this);
  };
  connect(button, &QAbstractButton::pressed, this, [this, button] { buttonPressed(button); });
  return button;
}

QPixmap TVorSpinButton::UpGlyph() const {
  return upButton_->Glyph();
}

void TVorSpinButton::SetUpGlyph(const QPixmap& glyph) {
  upButton_->SetGlyph(glyph.isNull() ? SpinArrowGlyph(true) : glyph);
}

QPixmap TVorSpinButton::DownGlyph() const {
  return downButton_->Glyph();
}

void TVorSpinButton::SetDownGlyph(const QPixmap& glyph) {
  downButton_->SetGlyph(glyph.isNull() ? SpinArrowGlyph(false) : glyph);
}

void TVorSpinButton::SetTabStop(bool tabStop) {
  setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
}

void TVorSpinButton::resizeEvent(QResizeEvent*) {
  // The down button starts one pixel above the up button's bottom, so the
  // two share a line.
  const int w = std::max(15, width());
  // At height 25 the up button covers rows 0 to 11 and the down button rows 11 to 24.
  const int upHeight = height() / 2;
  upButton_->setGeometry(0, 0, w, upHeight);
  downButton_->setGeometry(0, upHeight - 1, w, height() - upHeight + 1);
}

void TVorSpinButton::buttonPressed(TTimerSpeedButton* button) {
  if (TabStop() && isEnabled()) setFocusedButton(button);
  // A usable focus control takes precedence over the spin button itself, even with TabStop on.
  if (focusControl_ && focusControl_->isEnabled() && focusControl_->focusPolicy() != Qt::NoFocus) {
    if (!focusControl_->hasFocus()) focusControl_->setFocus(Qt::MouseFocusReason);
  } else if (TabStop()) {
    setFocus(Qt::MouseFocusReason);
  }
}

void TVorSpinButton::setFocusedButton(TTimerSpeedButton* button) {
  focusedButton_ = button;
  upButton_->SetDrawsFocusRect(hasFocus() && focusedButton_ == upButton_);
  downButton_->SetDrawsFocusRect(hasFocus() && focusedButton_ == downButton_);
}

void TVorSpinButton::clickButton(TTimerSpeedButton* button) {
  setFocusedButton(button);
  // Calling OnClick directly sends no pressed signal, so buttonPressed does not move the focus
  // away while keys are used.
  if (button->OnClick) button->OnClick();
}

void TVorSpinButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
      clickButton(focusedButton_);
      break;
    case Qt::Key_Up:
      clickButton(upButton_);
      break;
    case Qt::Key_Down:
      clickButton(downButton_);
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void TVorSpinButton::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  setFocusedButton(focusedButton_);
}

void TVorSpinButton::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // hasFocus() is already false here, so this clears both rectangles but remembers the button for
  // the next focus.
  setFocusedButton(focusedButton_);
}
