#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The handler of the box's button; sender is the button.
using TButtonClickHandler = std::function<void(QObject* sender)>;

// A small "please wait" window: a message, an optional progress bar with a
// progress text, and an optional button whose click goes to the caller's
// handler. At most one exists at a time (TBusyBox). Its texts come from the
// caller, already translated.
class TFrmBusyBox : public QWidget {
 public:
  explicit TFrmBusyBox(QWidget* owner);

  void SetTexts(const QString& caption, const QString& text);
  void SetButton(const QString& buttonCaption, TButtonClickHandler onButtonClick);
  void SetProgress(int min, int max, const QString& progressText);
  // The message's layout, run when the box is shown.
  void FormShow();

  // True while a new box receives its first settings: every setter then
  // applies its values, empty ones included.
  bool FirstSetup = false;
  TButtonClickHandler OnButtonClick;

  QLabel* imgTime;
  QLabel* lblText;
  QLabel* lblProgress;
  QProgressBar* pbProgress;
  QPushButton* btnClickable;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void btnClickableClick();
  void shorten(int pixels);

  int labelTop_;
  int labelWidth_;
  int labelHeight_;
  bool labelAnchoredRight_ = true;
  bool buttonHidden_ = false;
  bool barHidden_ = false;
};

// The progress window of a program: empty when none is shown, at most one
// box at a time. A box left over when it goes is freed with it.
class TBusyBox {
 public:
  TBusyBox() = default;
  ~TBusyBox();
  TBusyBox(const TBusyBox&) = delete;
  TBusyBox& operator=(const TBusyBox&) = delete;

  TFrmBusyBox* operator->() const { return box_; }
  explicit operator bool() const { return !box_.isNull(); }
  TFrmBusyBox* Box() const { return box_; }

  // Shows the box with a button and a progress bar; a box of another owner,
  // or one without a button or a bar, is closed first.
  void ShowProgress(const QString& caption, const QString& text, const QString& buttonCaption,
                    const QString& progressText, TButtonClickHandler onButtonClick, int min,
                    int max, QWidget* owner);
  // Creates the box when there is none and shows it. On a box that exists,
  // empty texts and an empty handler leave the current ones.
  void Show(const QString& caption, const QString& text, const QString& buttonCaption,
            const QString& progressText, TButtonClickHandler onButtonClick, int min, int max,
            QWidget* owner);
  // Moves the bar; a progress text also replaces the shown one and lets
  // pending events through. Nothing without a box or a visible bar.
  void Update(int position, const QString& progressText);
  // Releases the box (it goes once pending events are handled).
  void Close();

 private:
  QPointer<TFrmBusyBox> box_;
};
