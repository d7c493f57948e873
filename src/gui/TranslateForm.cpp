#include "gui/TranslateForm.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QWidget>

#include "sharelib/Translate/Translate.h"

namespace {

// An empty text stays empty: TranslateText would pass it to the catalogue,
// whose empty key is its header.
QString translated(const QString& text) {
  return text.isEmpty() ? text : TranslateText(text);
}

void translateWidget(QWidget* widget) {
  if (widget->isWindow()) widget->setWindowTitle(translated(widget->windowTitle()));
  widget->setToolTip(translated(widget->toolTip()));
  if (auto* label = qobject_cast<QLabel*>(widget))
    label->setText(translated(label->text()));
  else if (auto* button = qobject_cast<QAbstractButton*>(widget))
    button->setText(translated(button->text()));
  else if (auto* group = qobject_cast<QGroupBox*>(widget))
    group->setTitle(translated(group->title()));
  else if (auto* combo = qobject_cast<QComboBox*>(widget))
    for (int i = 0; i < combo->count(); ++i)
      combo->setItemText(i, translated(combo->itemText(i)));
  else if (auto* list = qobject_cast<QListWidget*>(widget))
    for (int i = 0; i < list->count(); ++i)
      list->item(i)->setText(translated(list->item(i)->text()));
}

}  // namespace

void TranslateForm(QWidget* form) {
  if (!form || !TranslationEnabled()) return;
  translateWidget(form);
  for (QWidget* child : form->findChildren<QWidget*>())
    translateWidget(child);
}
