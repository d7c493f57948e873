#include "gui/Mnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QShortcutEvent>

namespace {

const QString kFilterName = QStringLiteral("immediateMnemonics");

class TImmediateMnemonics : public QObject {
 public:
  explicit TImmediateMnemonics(QObject* parent) : QObject(parent) { setObjectName(kFilterName); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Shortcut) return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // A letter that several buttons share only moves the focus among them;
    // Qt does that.
    if (!button || !button->isEnabled() || static_cast<QShortcutEvent*>(event)->isAmbiguous())
      return false;
    // As Qt's own press does: a check or radio button also takes the focus.
    if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
      button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
  }
};

}  // namespace

void InstallImmediateMnemonics() {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application ||
      application->findChild<QObject*>(kFilterName, Qt::FindDirectChildrenOnly) != nullptr)
    return;
  application->installEventFilter(new TImmediateMnemonics(application));
}
