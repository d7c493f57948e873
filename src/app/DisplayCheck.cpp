#include "app/DisplayCheck.h"

#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

void sayNoDisplay() {
  std::fputs(
      "reportgen: no display: the report generator's window needs a desktop session "
      "(X11 or Wayland); to make a report without one, use reportgen-batch "
      "(reportgen-batch --help)\n",
      stderr);
}

// A display to try: an explicit platform that needs none (offscreen,
// minimal, vnc ...), or a DISPLAY or WAYLAND_DISPLAY to connect to.
bool displayNamed() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
    return true;
  return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}

// Messages while the platform starts: held back, and passed on only when it
// started; a fatal one (no display could be reached) ends the program.
struct TStartupMessage {
  QtMsgType Type;
  QByteArray Category;
  QString Text;
};
QtMessageHandler previousHandler = nullptr;
QList<TStartupMessage>* heldMessages = nullptr;

void startupHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    sayNoDisplay();
    std::_Exit(1);
  }
  if (heldMessages) heldMessages->append({type, QByteArray(context.category), text});
}

}  // namespace

std::unique_ptr<QApplication> CreateApplication(int& argc, char** argv) {
  if (!displayNamed()) {
    sayNoDisplay();
    return nullptr;
  }
  QList<TStartupMessage> held;
  heldMessages = &held;
  previousHandler = qInstallMessageHandler(startupHandler);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previousHandler);
  heldMessages = nullptr;
  for (const TStartupMessage& message : std::as_const(held)) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.Category.constData());
    qt_message_output(message.Type, context, message.Text);
  }
  return application;
}
