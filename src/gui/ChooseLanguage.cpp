/*
 * Lets the user pick one language from a list of codes and hands the code back to the translation
 * set-up. InstallLanguageDialog registers a function that runs the dialog modally and returns its
 * choice. The constructor creates all radio buttons hidden and then fills and shows one per code.
 * A click on one goes through rbLang01Click, which keeps a single button checked, stores the code
 * and enables OK. Keyboard handling is the dialog's own, because the buttons are not exclusive in
 * Qt's sense.
 */
#include "gui/ChooseLanguage.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <functional>

#include "gui/EarthPicture.h"
#include "sharelib/translate/LanguageCodes.h"
#include "sharelib/translate/Translate.h"
#include "sharelib/translate/TranslationSetup.h"

namespace {

constexpr QSize kClientSize(369, 335);
constexpr QRect kEarthPlace(2, 4, 100, 300);

// A picture that reports a click (a label has no click of its own).
class TClickablePicture : public QLabel {
 public:
  TClickablePicture(QWidget* parent, std::function<void()> onClick)
      : QLabel(parent), onClick_(std::move(onClick)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A release outside the picture, or of another button, does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
      onClick_();
  }

 private:
  std::function<void()> onClick_;
};

QString capitalised(QString name) {
  if (!name.isEmpty()) name[0] = name[0].toUpper();
  return name;
}

}  // namespace

TFrmChooseLanguage::TFrmChooseLanguage(QWidget* owner, const QStringList& codes)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QStringLiteral("Choose language"));
  setFixedSize(kClientSize);
  QFont dialogFont(QStringLiteral("Tahoma"));
  dialogFont.setPointSize(8);
  setFont(dialogFont);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  imgEarth = new TClickablePicture(this, [this] { imgEarthClick(); });
  imgEarth->setGeometry(kEarthPlace);
  imgEarth->setPixmap(EarthPicture(kEarthPlace.size()));

  TntLabel1 = new QLabel(
      QStringLiteral(
          "Your Vorlan version supports multiple languages. Select which one you wish to use."),
      this);
  TntLabel1->setWordWrap(true);
  TntLabel1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  TntLabel1->setGeometry(122, 4, 245, 51);

  auto* topLine = new QFrame(this);
  topLine->setFrameStyle(QFrame::HLine | QFrame::Raised);
  topLine->setGeometry(0, 0, kClientSize.width(), 3);
  auto* bottomLine = new QFrame(this);
  bottomLine->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  bottomLine->setGeometry(0, 299, kClientSize.width(), 3);
  auto* buttonStrip = new QFrame(this);
  // Child widgets inherit the dialog's white Window colour, so the strip takes its colour from the
  // application's palette instead.
  QPalette face = buttonStrip->palette();
  face.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
  buttonStrip->setPalette(face);
  buttonStrip->setAutoFillBackground(true);
  buttonStrip->setGeometry(0, 302, kClientSize.width(), 33);

  for (int n = 0; n < static_cast<int>(rbLang.size()); ++n) {
    rbLang[n] = new QRadioButton(QStringLiteral("Language"), this);
    rbLang[n]->setObjectName(QString::asprintf("rbLang%.2d", n));
    // The rows are 20 pixels apart: the first starts at 52 and the tenth at 232, ending at 249,
    // well above the bottom line at 299.
    rbLang[n]->setGeometry(158, 52 + 20 * n, 159, 17);
    // The buttons exclude each other by rbLang01Click: Qt's own exclusive
    // group lets Tab reach only one of them, and Tab must reach each
    // language.
    rbLang[n]->setAutoExclusive(false);
    rbLang[n]->hide();
  }

  btnOK = new QPushButton(QStringLiteral("&OK"), this);
  btnOK->setGeometry(280, 307, 84, 24);
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

  // The strip is drawn over by the button, not the other way round.
  buttonStrip->lower();
  bottomLine->lower();

  // OK stays disabled until rbLang01Click runs, so the dialog cannot be accepted without a chosen
  // language.
  btnOK->setEnabled(false);
  // Codes beyond the number of radio buttons are not offered, and buttons without a code stay
  // hidden.
  for (int i = 0; i < std::min<int>(codes.size(), static_cast<int>(rbLang.size())); ++i) {
    const QString code = codes[i];
    rbLang[i]->setText(capitalised(EnglishLanguageName(code)));
    rbLang[i]->setChecked(false);
    rbLang[i]->show();
    // The index and the code are captured by value, because both loop variables are gone when the
    // click arrives.
    connect(rbLang[i], &QRadioButton::clicked, this,
            [this, i, code] { rbLang01Click(rbLang[i], code); });
  }

  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TFrmChooseLanguage::rbLang01Click(QRadioButton* sender, const QString& code) {
  // A click on the checked button has just unchecked it, since it is not exclusive; this loop
  // checks it again. setChecked does not emit clicked, so the slot is not entered a second time.
  for (QRadioButton* button : rbLang)
    button->setChecked(button == sender);
  btnOK->setEnabled(true);
  selectedLanguage_ = code;
}

void TFrmChooseLanguage::imgEarthClick() {
  QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                  TranslateText(QStringLiteral("Original image owned by NASA.")), QMessageBox::Ok,
                  this);
  box.exec();
}

void TFrmChooseLanguage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Accepting the event here keeps it from QDialog, which would close the dialog on Escape.
    event->accept();
    return;
  }
  // The arrow keys move between the languages as in a radio group.
  const int step = event->key() == Qt::Key_Down || event->key() == Qt::Key_Right ? 1
                   : event->key() == Qt::Key_Up || event->key() == Qt::Key_Left  ? -1
                                                                                 : 0;
  // When the focus is not on a language button, the search gives end() and the key goes on to
  // QDialog.
  const auto current = std::find(rbLang.begin(), rbLang.end(), focusWidget());
  if (step != 0 && current != rbLang.end()) {
    const auto next = current + step;
    // The focus stops at the first and at the last visible language and does not wrap round. Only
    // the focus moves here; the check mark and the stored code change by a click.
    if (next >= rbLang.begin() && next < rbLang.end() && !(*next)->isHidden())
      (*next)->setFocus(Qt::TabFocusReason);
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void InstallLanguageDialog() {
  SetLanguageChooser([](const QStringList& codes) {
    TFrmChooseLanguage dialog(nullptr, codes);
    dialog.exec();
    // The lambda returns a QString by value, so the code is copied before the local dialog is
    // destroyed. It is empty when no language was clicked.
    return dialog.SelectedLanguage();
  });
}
