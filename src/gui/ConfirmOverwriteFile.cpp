/*
 * Asks whether an existing file is to be skipped or overwritten. The caller names the file with
 * SetFileName, runs the dialog and then reads Choice and the state of cbApplyToAll. Both buttons
 * accept the dialog, so its result code does not tell them apart; Choice does, and it stays ocNone
 * when the dialog is closed another way. The layout is done by hand in resizeEvent.
 */
#include "gui/ConfirmOverwriteFile.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "gui/DesignFont.h"
#include "gui/TranslateForm.h"
#include "sharelib/translate/Translate.h"

namespace {

constexpr QSize kDesignSize(434, 112);
constexpr int kButtonBarHeight = 41;
// The question's margins inside the white panel.
constexpr int kBodyLeft = 10, kBodyTop = 20, kBodyRight = 10;

}  // namespace

// Members are initialised in the order of their declaration, so each panel must be declared before
// the controls that take it as parent.
TConfirmOverwriteFile::TConfirmOverwriteFile(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Panel2(new QFrame(this)),
      lblBody(new QLabel(Panel2)),
      Panel1(new QFrame(this)),
      cbApplyToAll(new QCheckBox(Panel1)),
      btnSkip(new QPushButton(Panel1)),
      btnOverwrite(new QPushButton(Panel1)) {
  setObjectName(QStringLiteral("TConfirmOverwriteFile"));
  setWindowTitle(QStringLiteral("^Title"));
  setFont(DesignFont());
  setMinimumSize(kDesignSize);
  resize(kDesignSize);

  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setAutoFillBackground(true);
  QPalette white = Panel2->palette();
  // The panel paints its background with the Window role, which here takes the palette's Base
  // colour, the one used behind text fields.
  white.setColor(QPalette::Window, white.color(QPalette::Base));
  Panel2->setPalette(white);
  lblBody->setObjectName(QStringLiteral("lblBody"));
  lblBody->setText(QStringLiteral("^Body"));
  lblBody->setWordWrap(true);
  lblBody->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Panel1->setObjectName(QStringLiteral("Panel1"));
  cbApplyToAll->setObjectName(QStringLiteral("cbApplyToAll"));
  cbApplyToAll->setText(QStringLiteral("&Do this for all conflicts"));
  cbApplyToAll->setGeometry(8, 15, 174, 18);
  btnSkip->setObjectName(QStringLiteral("btnSkip"));
  btnSkip->setText(QStringLiteral("&Skip"));
  btnSkip->resize(75, 25);
  btnOverwrite->setObjectName(QStringLiteral("btnOverwrite"));
  btnOverwrite->setText(QStringLiteral("&Overwrite"));
  btnOverwrite->resize(88, 25);
  btnOverwrite->setDefault(true);
  connect(btnOverwrite, &QPushButton::clicked, this, [this] { btnOverwriteClick(); });
  connect(btnSkip, &QPushButton::clicked, this, [this] { btnSkipClick(); });
  setTabOrder(cbApplyToAll, btnSkip);
  setTabOrder(btnSkip, btnOverwrite);

  // FormCreate.
  TranslateForm(this);
  Choice = ocNone;
}

void TConfirmOverwriteFile::SetFileName(const QString& path) {
  QString name = path;
  // Trailing slashes would leave fileName() empty: "/out/a.txt/" becomes "/out/a.txt" and the
  // question names "a.txt". The size test keeps a lone "/".
  while (name.size() > 1 && name.endsWith(QLatin1Char('/')))
    name.chop(1);
  lblBody->setText(
      TranslateText(QStringLiteral("The file \"%s\" already exists. What would you like to do?"))
          .replace(QLatin1String("%s"), QFileInfo(name).fileName()));
}

void TConfirmOverwriteFile::btnOverwriteClick() {
  Choice = ocOverwrite;
  accept();
}

void TConfirmOverwriteFile::btnSkipClick() {
  Choice = ocSkip;
  accept();
}

void TConfirmOverwriteFile::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // At the design size of 434 by 112 the bar starts at y 71, the panel above it is 71 high and the
  // question gets 414 by 48 pixels.
  Panel1->setGeometry(0, height() - kButtonBarHeight, width(), kButtonBarHeight);
  Panel2->setGeometry(0, 0, width(), height() - kButtonBarHeight);
  lblBody->setGeometry(kBodyLeft, kBodyTop, Panel2->width() - kBodyLeft - kBodyRight,
                       Panel2->height() - kBodyTop - 3);
  // The check box keeps to the bottom left, the buttons to the bottom right.
  btnOverwrite->move(width() - 8 - btnOverwrite->width(), 8);
  // The place of Skip is taken from Overwrite, which must therefore be moved first: at width 434
  // they land at x 257 and 338.
  btnSkip->move(btnOverwrite->x() - 6 - btnSkip->width(), 8);
}

void TConfirmOverwriteFile::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on the owner window.
  if (const QWidget* owner = parentWidget())
    move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
  // The check box comes first in the tab order, so the focus is put on the default button
  // explicitly.
  btnOverwrite->setFocus();
}
