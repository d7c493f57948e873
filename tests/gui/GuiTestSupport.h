#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

// Helpers of the widget tests.
namespace guitest {

// Records the error and information boxes instead of showing them, for as
// long as it lives.
class TMessageRecorder {
 public:
  TMessageRecorder();
  ~TMessageRecorder();
  TMessageRecorder(const TMessageRecorder&) = delete;
  TMessageRecorder& operator=(const TMessageRecorder&) = delete;

  QStringList Messages;
  QStringList Captions;
};

// The user's decimal separator, for as long as it lives.
class TDecimalSeparatorScope {
 public:
  explicit TDecimalSeparatorScope(QChar separator);
  ~TDecimalSeparatorScope();
  TDecimalSeparatorScope(const TDecimalSeparatorScope&) = delete;
  TDecimalSeparatorScope& operator=(const TDecimalSeparatorScope&) = delete;

 private:
  QChar previous_;
};

// Shows a top-level window and waits until it is the active one, so that
// focus changes inside it are real.
bool ShowActive(QWidget* window);

// Runs `act` in the modal dialog that the caller opens next, once it is the
// active window. `act` must close it; a dialog left open is rejected and
// fails the test.
void OnNextModalDialog(std::function<void(QDialog&)> act);

// A wheel turn of `distance` (120 per notch) over the widget.
void TurnWheel(QWidget* widget, int distance);

}  // namespace guitest
