#pragma once

#include <QPixmap>
#include <QToolButton>
#include <functional>

class QTimer;

// A small button that repeats its click while it is held down: the first
// repeat after 400 ms, then every 100 ms, and the ordinary click on release
// when the pointer is still over it.
class TTimerSpeedButton : public QToolButton {
 public:
  static constexpr int kFirstRepeatMs = 400;
  static constexpr int kRepeatMs = 100;

  explicit TTimerSpeedButton(QWidget* parent = nullptr);

  bool AutoRepeatAllowed() const { return autoRepeatAllowed_; }
  void SetAutoRepeatAllowed(bool allowed) { autoRepeatAllowed_ = allowed; }
  // A focus rectangle 3 pixels inside the edges (shifted while pressed).
  bool DrawsFocusRect() const { return drawsFocusRect_; }
  void SetDrawsFocusRect(bool draws);
  const QPixmap& Glyph() const { return glyph_; }
  void SetGlyph(const QPixmap& glyph);
  // The repeat timer, or null before the first press.
  const QTimer* RepeatTimer() const { return repeatTimer_; }

  // Every click: the ordinary one and each repeat.
  std::function<void()> OnClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void repeat();

  QTimer* repeatTimer_ = nullptr;
  QPixmap glyph_;
  bool autoRepeatAllowed_ = false;
  bool drawsFocusRect_ = false;
};
