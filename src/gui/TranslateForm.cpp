#include "gui/TranslateForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTranslator>
#include <QTreeWidget>
#include <QWidget>

#include "sharelib/translate/Translate.h"

namespace {

// An empty text stays empty: TranslateText would pass it to the catalogue,
// whose empty key is its header.
QString translated(const QString& text) {
  return text.isEmpty() ? text : TranslateText(text);
}

// The hints: tool tips, status-bar tips and "What's this" help.
template <typename T>
void translateHints(T* object) {
  object->setToolTip(translated(object->toolTip()));
  object->setStatusTip(translated(object->statusTip()));
  object->setWhatsThis(translated(object->whatsThis()));
}

void translateItems(QWidget* widget) {
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    for (int i = 0; i < combo->count(); ++i)
      combo->setItemText(i, translated(combo->itemText(i)));
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    for (int i = 0; i < list->count(); ++i)
      list->item(i)->setText(translated(list->item(i)->text()));
  } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
    QTreeWidgetItem* header = tree->headerItem();
    for (int column = 0; column < header->columnCount(); ++column)
      header->setText(column, translated(header->text(column)));
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
      for (int column = 0; column < (*it)->columnCount(); ++column)
        (*it)->setText(column, translated((*it)->text(column)));
  } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setTabText(i, translated(tabs->tabText(i)));
      tabs->setTabToolTip(i, translated(tabs->tabToolTip(i)));
    }
  }
}

void translateWidget(QWidget* widget) {
  if (widget->isWindow()) widget->setWindowTitle(translated(widget->windowTitle()));
  translateHints(widget);
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    // A label sized to its text keeps fitting it, as the window's designer
    // meant; a label given a size of its own keeps that size.
    const bool sizedToText = !label->wordWrap() && label->size() == label->sizeHint();
    label->setText(translated(label->text()));
    if (sizedToText) label->adjustSize();
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    // The same for check boxes and radio buttons; push buttons keep their
    // place and size.
    const bool sizedToText =
        !qobject_cast<QPushButton*>(button) && button->size() == button->sizeHint();
    button->setText(translated(button->text()));
    if (sizedToText) button->adjustSize();
  } else if (auto* group = qobject_cast<QGroupBox*>(widget))
    group->setTitle(translated(group->title()));
  else if (auto* edit = qobject_cast<QLineEdit*>(widget))
    edit->setPlaceholderText(translated(edit->placeholderText()));
  else
    translateItems(widget);
  // Menu entries and other actions the widget owns.
  for (QAction* action : widget->actions()) {
    action->setText(translated(action->text()));
    translateHints(action);
  }
}

// Qt's standard button texts, from the catalogue of the active language.
class TStandardButtonTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override {
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    if (!TranslationEnabled() || qstrcmp(context, "QPlatformTheme") != 0) return {};
    const QString text = QString::fromUtf8(sourceText);
    const QString result = TranslateText(text);
    return result == text ? QString() : result;
  }
};

}  // namespace

void TranslateQtTexts(const QString& code) {
  if (!TranslationEnabled() || code.isEmpty()) return;
  auto* qtCatalogue = new QTranslator(QCoreApplication::instance());
  const QString qtCode = code == QLatin1String("zh") ? QStringLiteral("zh_CN") : code;
  if (qtCatalogue->load(QStringLiteral("qtbase_") + qtCode,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qtCatalogue);
  // Installed last, so asked first.
  QCoreApplication::installTranslator(new TStandardButtonTexts(QCoreApplication::instance()));
}

namespace {

// A window the form owns (a folder or font dialog) gets its title
// translated, not its contents: those are Qt's, in Qt's catalogue.
void translateChildren(QWidget* parent) {
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) {
      child->setWindowTitle(translated(child->windowTitle()));
      continue;
    }
    translateWidget(child);
    translateChildren(child);
  }
}

}  // namespace

void TranslateForm(QWidget* form) {
  if (!form || !TranslationEnabled()) return;
  translateWidget(form);
  translateChildren(form);
}
