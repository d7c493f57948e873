#include "gui/BusyBox.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "gui/DesignFont.h"
#include "gui/WaitingSymbol.h"

namespace {

constexpr QSize kDesignSize(380, 122);
// Distances of the right- and bottom-anchored controls from the window's
// right and bottom edges, as designed.
constexpr int kLabelRightGap = 7;
constexpr int kButtonRightGap = 7;
constexpr int kButtonBottomGap = 6;
constexpr int kSmallestLayoutWidth = 200;

void processPendingEvents() {
  QCoreApplication::processEvents();
}

int roundHalfEven(double value) {
  return static_cast<int>(std::nearbyint(value));
}

// The widest line of a text as one label shows it without wrapping.
int oneLineWidth(const QLabel& label) {
  int widest = 0;
  for (const QString& line : label.text().split(QLatin1Char('\n')))
    widest = std::max(widest, label.fontMetrics().horizontalAdvance(line));
  return widest;
}

}  // namespace

TFrmBusyBox::TFrmBusyBox(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      imgTime(new QLabel(this)),
      lblText(new QLabel(this)),
      lblProgress(new QLabel(this)),
      pbProgress(new QProgressBar(this)),
      btnClickable(new QPushButton(this)) {
  setObjectName(QStringLiteral("TFrmBusyBox"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFont(DesignFont());
  setFixedSize(kDesignSize);
  setWindowTitle(QStringLiteral("^Caption"));

  imgTime->setObjectName(QStringLiteral("imgTime"));
  imgTime->setPixmap(WaitingSymbol(32));
  imgTime->setGeometry(8, 8, 32, 32);
  lblText->setObjectName(QStringLiteral("lblText"));
  lblText->setWordWrap(true);
  lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblText->setGeometry(44, 8, 329, 42);
  lblText->setText(QStringLiteral("^Text"));
  lblProgress->setObjectName(QStringLiteral("lblProgress"));
  lblProgress->setText(QStringLiteral("^Progress"));
  lblProgress->move(44, 52);
  lblProgress->adjustSize();
  pbProgress->setObjectName(QStringLiteral("pbProgress"));
  pbProgress->setGeometry(43, 68, 331, 17);
  pbProgress->setTextVisible(false);
  btnClickable->setObjectName(QStringLiteral("btnClickable"));
  btnClickable->setGeometry(273, 92, 100, 24);
  btnClickable->setText(QStringLiteral("^Button"));
  btnClickable->setAutoDefault(false);
  connect(btnClickable, &QPushButton::clicked, this, [this] { btnClickableClick(); });

  // FormCreate: the label's place as designed.
  labelTop_ = lblText->y();
  labelWidth_ = lblText->width();
  labelHeight_ = lblText->height();
}

void TFrmBusyBox::SetTexts(const QString& caption, const QString& text) {
  if (FirstSetup || !caption.isEmpty()) setWindowTitle(caption);
  if (FirstSetup || !text.isEmpty()) lblText->setText(text);
}

void TFrmBusyBox::SetButton(const QString& buttonCaption, TButtonClickHandler onButtonClick) {
  if (FirstSetup && buttonCaption.isEmpty() && !onButtonClick) {
    btnClickable->hide();
    buttonHidden_ = true;
    shorten(btnClickable->geometry().bottom() - pbProgress->geometry().bottom());
  }
  if (FirstSetup || !buttonCaption.isEmpty()) btnClickable->setText(buttonCaption);
  const bool handlerGiven = static_cast<bool>(onButtonClick);
  if (FirstSetup || handlerGiven) OnButtonClick = std::move(onButtonClick);
  const bool hasHandler = static_cast<bool>(OnButtonClick);
  if (btnClickable->isEnabled() == hasHandler) return;
  // A new handler enables the button; a button disabled by its click stays
  // so while the same handler is kept.
  if (FirstSetup || handlerGiven) btnClickable->setEnabled(hasHandler);
  processPendingEvents();
}

void TFrmBusyBox::SetProgress(int min, int max, const QString& progressText) {
  if (FirstSetup && min == max) {
    pbProgress->hide();
    lblProgress->hide();
    barHidden_ = true;
    shorten(pbProgress->geometry().bottom() - lblText->geometry().bottom());
  }
  if (FirstSetup || !progressText.isEmpty()) {
    lblProgress->setText(progressText);
    lblProgress->adjustSize();
  }
  if (FirstSetup || min != max) {
    pbProgress->setRange(min, max);
    pbProgress->setValue(min);
  }
}

void TFrmBusyBox::shorten(int pixels) {
  setFixedSize(width(), height() - pixels);
}

void TFrmBusyBox::FormShow() {
  // 1. The label sizes itself to its text, free of the right edge.
  labelWidth_ = lblText->width();
  labelAnchoredRight_ = false;
  // 2. Without a bar the window takes the width of a one-line message.
  if (barHidden_) {
    lblText->setWordWrap(false);
    lblText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const int w = oneLineWidth(*lblText);
    int delta = 0;
    if (w > labelWidth_ || w < roundHalfEven(labelWidth_ / 1.25)) {
      const int newWidth = std::max(kSmallestLayoutWidth, roundHalfEven(w * 1.15) + lblText->x());
      delta = newWidth - frameGeometry().width();
    }
    setFixedSize(width() + delta, height());
    labelWidth_ += delta;
    lblText->setWordWrap(true);
    if (delta != 0) move(x() - delta / 2, y());
  }
  int labelHeight = lblText->heightForWidth(labelWidth_);
  if (labelHeight < 0) labelHeight = lblText->sizeHint().height();
  // 3. A message no taller than the symbol is centred on it.
  const int top = imgTime->height() >= labelHeight
                      ? imgTime->y() + imgTime->height() / 2 - labelHeight / 2
                      : labelTop_;
  // 4. Back to a fixed width, anchored to the right edge again.
  lblText->setGeometry(lblText->x(), top, labelWidth_, labelHeight);
  labelAnchoredRight_ = true;
}

void TFrmBusyBox::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TFrmBusyBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (labelAnchoredRight_)
    lblText->resize(width() - lblText->x() - kLabelRightGap, lblText->height());
  btnClickable->move(width() - kButtonRightGap - btnClickable->width(),
                     height() - kButtonBottomGap - btnClickable->height());
}

void TFrmBusyBox::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Another window of the program became active: the box comes back in
  // front of it. A modal box (an error during the run) stays on top.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() &&
      QApplication::activeWindow() && !QApplication::activeModalWidget())
    raise();
}

void TFrmBusyBox::btnClickableClick() {
  if (!OnButtonClick) return;
  // A second click cannot reach the handler.
  btnClickable->setEnabled(false);
  processPendingEvents();
  // The handler may close the box: keep what it needs.
  const TButtonClickHandler handler = OnButtonClick;
  handler(btnClickable);
}

TBusyBox::~TBusyBox() {
  delete box_.data();
}

void TBusyBox::ShowProgress(const QString& caption, const QString& text,
                            const QString& buttonCaption, const QString& progressText,
                            TButtonClickHandler onButtonClick, int min, int max, QWidget* owner) {
  if (box_ && (box_->parentWidget() != owner || box_->btnClickable->isHidden() ||
               box_->pbProgress->isHidden()))
    Close();
  Show(caption, text, buttonCaption, progressText, std::move(onButtonClick), min, max, owner);
}

namespace {

void centreOn(QWidget& box, const QWidget* owner) {
  QRect area;
  if (owner)
    area = owner->frameGeometry();
  else if (const QScreen* screen = QGuiApplication::primaryScreen())
    area = screen->availableGeometry();
  box.move(area.center() - QPoint(box.width() / 2, box.height() / 2));
}

}  // namespace

void TBusyBox::Show(const QString& caption, const QString& text, const QString& buttonCaption,
                    const QString& progressText, TButtonClickHandler onButtonClick, int min,
                    int max, QWidget* owner) {
  const bool created = !box_;
  if (created) {
    box_ = new TFrmBusyBox(owner);  // owned by owner, or freed by Close
    box_->FirstSetup = true;
  }
  box_->SetTexts(caption, text);
  box_->SetButton(buttonCaption, std::move(onButtonClick));
  box_->SetProgress(min, max, progressText);
  box_->FirstSetup = false;
  if (created) centreOn(*box_, owner);
  box_->show();
  box_->FormShow();
  processPendingEvents();
}

void TBusyBox::Update(int position, const QString& progressText) {
  if (!box_ || box_->pbProgress->isHidden()) return;
  box_->pbProgress->setValue(position);
  if (progressText.isEmpty()) return;
  box_->lblProgress->setText(progressText);
  box_->lblProgress->adjustSize();
  processPendingEvents();
}

void TBusyBox::Close() {
  if (!box_) return;
  TFrmBusyBox* box = box_;
  box_ = nullptr;
  box->hide();
  box->deleteLater();
  processPendingEvents();
}
