/*
 * Shows the program's message boxes and gives each one an owner window. ShowAMessage asks
 * GetTopAppWindowHandle for the first usable window, turns the line ends into plain ones and waits
 * until the box is closed. InstallMessageDialogs hands that function to the message and log code
 * as callbacks, so it has to run before their boxes can appear here.
 */
#include "gui/MessageDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "sharelib/components/UserMessages.h"
#include "sharelib/components/VorLogging.h"

namespace {

constexpr int kIdOk = 1;

bool isInputMethodWindow(const QWidget* window) {
  const QString title = window->windowTitle();
  const QString className = QString::fromLatin1(window->metaObject()->className());
  return title == QLatin1String("Default IME") || title == QLatin1String("M") ||
         className == QLatin1String("imejpstmain81");
}

bool isUsable(const QWidget* window) {
  return window->isEnabled() && window->isVisible() && !isInputMethodWindow(window);
}

}  // namespace

QWidget* GetTopAppWindowHandle() {
  Trace(QStringLiteral("--- GetTopAppWindowHandle"));
  QWidget* active = QApplication::activeWindow();
  // A modal window blocks input to the windows behind it, so it takes precedence over the active
  // one as owner.
  if (QApplication::activeModalWidget()) active = QApplication::activeModalWidget();
  // Candidates: the active window first, then the other top-level windows
  // from the top of the stack down.
  QList<QWidget*> candidates;
  if (active) candidates << active;
  const QWidgetList all = QApplication::topLevelWidgets();
  // The list is walked backwards, and the window already put first is left out so that it is not
  // tried twice.
  for (auto it = all.crbegin(); it != all.crend(); ++it)
    if (*it != active) candidates << *it;
  for (QWidget* window : candidates) {
    // Asking for winId makes Qt create the native window if there was none yet, so this trace does
    // more than read.
    TraceFmt("  Handle: %lld, \"%s\" \"%s\"", static_cast<long long>(window->winId()),
             window->metaObject()->className(), qUtf8Printable(window->windowTitle()));
    if (isUsable(window)) {
      TraceFmt("  Got active window with handle=%lld, class=\"%s\" and title=\"%s\"",
               static_cast<long long>(window->winId()), window->metaObject()->className(),
               qUtf8Printable(window->windowTitle()));
      return window;
    }
    Trace(QStringLiteral("    Getting next window..."));
  }
  return nullptr;
}

int ShowAMessage(const QString& text, const QString& caption, int iconStyle) {
  TraceFmt("--- ShowAMessage: msg=\"%s\" title=\"%s\"", qUtf8Printable(text),
           qUtf8Printable(caption));
  QWidget* owner = GetTopAppWindowHandle();
  Trace(QStringLiteral("  Now I'm going to show the window..."));
  QMessageBox box(static_cast<QMessageBox::Icon>(iconStyle), caption, DisplayText(text),
                  QMessageBox::Ok, owner);
  box.exec();
  TraceFmt("  Shown. Result = %d", kIdOk);
  // The result of exec is not used: closing the box with Escape also returns 1.
  return kIdOk;
}

QString DisplayText(const QString& text) {
  QString shown = text;
  // "a\r\nb" becomes "a\nb"; a carriage return standing alone stays.
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return shown;
}

void InstallMessageDialogs() {
  // Any kind other than mkError gets the information icon.
  SetMessagePresenter([](TMessageKind kind, const QString& text, const QString& caption) {
    return ShowAMessage(text, caption,
                        kind == mkError ? QMessageBox::Critical : QMessageBox::Information);
  });
  SetLogAlertHandler([](const QString& text, const QString& caption) {
    ShowAMessage(text, caption, QMessageBox::Information);
  });
}
