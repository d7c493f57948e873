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
      lbText(new QLabel(this)),
      lbProgress(new QLabel(this)),
      pbProgress(new QProgressBar(this)),
      btClickable(new QPushButton(this)) {
  setObjectName(QStringLiteral("TFrmBusyBox"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  setFont(DesignFont());
  setFixedSize(kDesignSize);
  setWindowTitle(QStringLiteral("^Caption"));

  imgTime->setObjectName(QStringLiteral("imgTime"));
  imgTime->setPixmap(WaitingSymbol(32));
  imgTime->setGeometry(8, 8, 32, 32);
  lbText->setObjectName(QStringLiteral("lbText"));
  lbText->setWordWrap(true);
  lbText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lbText->setGeometry(44, 8, 329, 42);
  lbText->setText(QStringLiteral("^Text"));
  lbProgress->setObjectName(QStringLiteral("lbProgress"));
  lbProgress->setText(QStringLiteral("^Progress"));
  lbProgress->move(44, 52);
  lbProgress->adjustSize();
  pbProgress->setObjectName(QStringLiteral("pbProgress"));
  pbProgress->setGeometry(43, 68, 331, 17);
  pbProgress->setTextVisible(false);
  btClickable->setObjectName(QStringLiteral("btClickable"));
  btClickable->setGeometry(273, 92, 100, 24);
  btClickable->setText(QStringLiteral("^Button"));
  btClickable->setAutoDefault(false);
  connect(btClickable, &QPushButton::clicked, this, [this] { btClickableClick(); });

  // FormCreate: the label's place as designed.
  LabelTop = lbText->y();
  LabelWidth = lbText->width();
  LabelHeight = lbText->height();
}

void TFrmBusyBox::SetTexts(const QString& caption, const QString& text) {
  if (FirstSetup || !caption.isEmpty()) setWindowTitle(caption);
  if (FirstSetup || !text.isEmpty()) lbText->setText(text);
}

void TFrmBusyBox::SetButton(const QString& buttonCaption, TButtonClickHandler onButtonClick) {
  if (FirstSetup && buttonCaption.isEmpty() && !onButtonClick) {
    btClickable->hide();
    buttonHidden_ = true;
    shorten(btClickable->geometry().bottom() - pbProgress->geometry().bottom());
  }
  if (FirstSetup || !buttonCaption.isEmpty()) btClickable->setText(buttonCaption);
  const bool handlerGiven = static_cast<bool>(onButtonClick);
  if (FirstSetup || handlerGiven) OnButtonClick = std::move(onButtonClick);
  const bool hasHandler = static_cast<bool>(OnButtonClick);
  if (btClickable->isEnabled() == hasHandler) return;
  // A new handler enables the button; a button disabled by its click stays
  // so while the same handler is kept.
  if (FirstSetup || handlerGiven) btClickable->setEnabled(hasHandler);
  processPendingEvents();
}

void TFrmBusyBox::SetProgress(int min, int max, const QString& progressText) {
  if (FirstSetup && min == max) {
    pbProgress->hide();
    lbProgress->hide();
    barHidden_ = true;
    shorten(pbProgress->geometry().bottom() - lbText->geometry().bottom());
  }
  if (FirstSetup || !progressText.isEmpty()) {
    lbProgress->setText(progressText);
    lbProgress->adjustSize();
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
  LabelWidth = lbText->width();
  labelAnchoredRight_ = false;
  // 2. Without a bar the window takes the width of a one-line message.
  if (barHidden_) {
    lbText->setWordWrap(false);
    lbText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const int w = oneLineWidth(*lbText);
    int delta = 0;
    if (w > LabelWidth || w < roundHalfEven(LabelWidth / 1.25)) {
      const int newWidth = std::max(kSmallestLayoutWidth, roundHalfEven(w * 1.15) + lbText->x());
      delta = newWidth - frameGeometry().width();
    }
    setFixedSize(width() + delta, height());
    LabelWidth += delta;
    lbText->setWordWrap(true);
    if (delta != 0) move(x() - delta / 2, y());
  }
  int labelHeight = lbText->heightForWidth(LabelWidth);
  if (labelHeight < 0) labelHeight = lbText->sizeHint().height();
  // 3. A message no taller than the symbol is centred on it.
  const int top = imgTime->height() >= labelHeight
                      ? imgTime->y() + imgTime->height() / 2 - labelHeight / 2
                      : LabelTop;
  // 4. Back to a fixed width, anchored to the right edge again.
  lbText->setGeometry(lbText->x(), top, LabelWidth, labelHeight);
  labelAnchoredRight_ = true;
}

void TFrmBusyBox::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TFrmBusyBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (labelAnchoredRight_) lbText->resize(width() - lbText->x() - kLabelRightGap, lbText->height());
  btClickable->move(width() - kButtonRightGap - btClickable->width(),
                    height() - kButtonBottomGap - btClickable->height());
}

void TFrmBusyBox::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Another window of the program became active: the box comes back in
  // front of it. A modal box (an error during the run) stays on top.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() &&
      QApplication::activeWindow() && !QApplication::activeModalWidget())
    raise();
}

void TFrmBusyBox::btClickableClick() {
  if (!OnButtonClick) return;
  // A second click cannot reach the handler.
  btClickable->setEnabled(false);
  processPendingEvents();
  // The handler may close the box: keep what it needs.
  const TButtonClickHandler handler = OnButtonClick;
  handler(btClickable);
}

TBusyBox::~TBusyBox() {
  delete box_.data();
}

void TBusyBox::ShowProgress(const QString& caption, const QString& text,
                            const QString& buttonCaption, const QString& progressText,
                            TButtonClickHandler onButtonClick, int min, int max, QWidget* owner) {
  if (box_ && (box_->parentWidget() != owner || box_->btClickable->isHidden() ||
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
  box_->lbProgress->setText(progressText);
  box_->lbProgress->adjustSize();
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
