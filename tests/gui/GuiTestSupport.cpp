/*
 * Replaces the program's message boxes and decimal separator for the life of an object, and drives
 * windows, modal dialogs and the wheel for widget tests. Each constructor changes shared state
 * that its destructor resets: the separator goes back to its earlier value, the presenter to null,
 * so message recorders should not be nested. A dialog's actions must be queued before the dialog
 * is opened.
 */
#include "gui/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include "sharelib/components/UserMessages.h"
#include "sharelib/components/VorFormat.h"

namespace guitest {

TMessageRecorder::TMessageRecorder() {
  SetMessagePresenter([this](TMessageKind, const QString& text, const QString& caption) {
    Messages << text;
    Captions << caption;
    return 1;
  });
}

TMessageRecorder::~TMessageRecorder() {
  SetMessagePresenter(nullptr);
}

TDecimalSeparatorScope::TDecimalSeparatorScope(QChar separator) : previous_(DecimalSeparator()) {
  SetDecimalSeparator(separator);
}

TDecimalSeparatorScope::~TDecimalSeparatorScope() {
  SetDecimalSeparator(previous_);
}

bool ShowActive(QWidget* window) {
  window->show();
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

void OnNextModalDialog(std::function<void(QDialog&)> act) {
  // The zero timer fires from the event loop that the modal dialog runs, so `act` is called while
  // the caller is still blocked in opening it. The assertion below leaves just this lambda, not
  // the test.
  QTimer::singleShot(0, [act = std::move(act)] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // Focus changes are real only in the active window.
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    act(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog stayed open";
      dialog->reject();
    }
  });
}

void TurnWheel(QWidget* widget, int distance) {
  const QPointF inside(widget->width() / 2.0, widget->height() / 2.0);
  QWheelEvent event(inside, widget->mapToGlobal(inside), QPoint(), QPoint(0, distance),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

}  // namespace guitest
