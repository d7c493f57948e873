/*
 * Adds repeated clicks and a separately drawn glyph to a tool button. A left press starts the
 * timer, timeouts call OnClick while the button is down, and the release leads to the ordinary
 * click. Repeats bypass the clicked signal, so only OnClick sees them.
 */
#include "gui/VorTimerSpeedButton.h"

#include <QMouseEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTimer>

TTimerSpeedButton::TTimerSpeedButton(QWidget* parent) : QToolButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (OnClick) OnClick();
  });
}

void TTimerSpeedButton::SetDrawsFocusRect(bool draws) {
  if (draws == drawsFocusRect_) return;
  drawsFocusRect_ = draws;
  update();
}

void TTimerSpeedButton::SetGlyph(const QPixmap& glyph) {
  glyph_ = glyph;
  update();
}

void TTimerSpeedButton::mousePressEvent(QMouseEvent* event) {
  QToolButton::mousePressEvent(event);
  if (event->button() != Qt::LeftButton || !autoRepeatAllowed_ || !isDown()) return;
  if (!repeatTimer_) {
    repeatTimer_ = new QTimer(this);
    connect(repeatTimer_, &QTimer::timeout, this, &TTimerSpeedButton::repeat);
  }
  repeatTimer_->start(kFirstRepeatMs);
}

void TTimerSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
  // Stopped first, because the base class may run OnClick from here and a repeat must not fall
  // into it.
  if (repeatTimer_) repeatTimer_->stop();
  QToolButton::mouseReleaseEvent(event);
}

void TTimerSpeedButton::repeat() {
  // The button is no longer down once the pointer left it while pressed.
  if (!isDown()) {
    // The timer keeps running, so repeats resume when the pointer comes back.
    repeatTimer_->setInterval(kRepeatMs);
    return;
  }
  // Stopped while the click runs, so that a click that fails leaves no timer
  // behind.
  repeatTimer_->stop();
  if (OnClick) OnClick();
  if (isDown()) repeatTimer_->start(kRepeatMs);
}

void TTimerSpeedButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // Emptied so that the style draws only the button itself; the glyph follows below.
  option.icon = QIcon();
  option.text.clear();
  painter.drawComplexControl(QStyle::CC_ToolButton, option);
  const int shift = isDown() ? 1 : 0;
  if (!glyph_.isNull()) {
    // A 9 by 6 glyph in a 20 by 12 button lands at (5, 3), or at (6, 4) while pressed.
    const QPoint corner((width() - glyph_.width()) / 2 + shift,
                        (height() - glyph_.height()) / 2 + shift);
    if (isEnabled()) {
      painter.drawPixmap(corner, glyph_);
    } else {
      painter.setOpacity(0.4);
      painter.drawPixmap(corner, glyph_);
      painter.setOpacity(1.0);
    }
  }
  if (drawsFocusRect_) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(3 + shift, 3 + shift, -3 + shift, -3 + shift);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}
