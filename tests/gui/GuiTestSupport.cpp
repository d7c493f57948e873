#include "gui/GuiTestSupport.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include "sharelib/Components/UserMessages.h"
#include "sharelib/Components/VorFormat.h"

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

void TurnWheel(QWidget* widget, int distance) {
  const QPointF inside(widget->width() / 2.0, widget->height() / 2.0);
  QWheelEvent event(inside, widget->mapToGlobal(inside), QPoint(), QPoint(0, distance),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

}  // namespace guitest
