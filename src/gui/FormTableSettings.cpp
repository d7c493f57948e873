/*
 * Runs a modal dialog in which the user picks a table's cell colouring and border beside a preview
 * picture. Execute copies the caller's settings into the dialog's own and loads the controls; only
 * after OK does it read the controls back and copy the result out. The pictures are made once, in
 * the constructor, and a click merely chooses which one to show. LoadControls has to run before
 * the dialog appears, since the preview holds no picture until then.
 */
#include "gui/FormTableSettings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "gui/DesignFont.h"
#include "gui/TableStylePicture.h"
#include "gui/TranslateForm.h"

namespace {

const QSize kPictureSize(126, 144);
constexpr int kPictureBodyRows = 12;
constexpr int kPictureColumns = 4;

// Less room than usual between a radio button and its text, so that
// "alternating columns" fits the group in the font that stands in for
// Tahoma, which is wider.
class TTightRadioStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    // Two pixels replace the style's own spacing; every other metric goes on to the base style.
    if (metric == PM_RadioButtonLabelSpacing) return 2;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

void EditTableSettings(TTableSettings& tableSettings, QWidget* parent) {
  TFrmTableSettings::Execute(tableSettings, parent);
}

bool TFrmTableSettings::Execute(TTableSettings& tableSettings, QWidget* parent) {
  TFrmTableSettings dialog(parent ? parent : QApplication::activeWindow());
  dialog.Settings().Assign(tableSettings);
  dialog.LoadControls();
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.ApplyControls();
  tableSettings.Assign(dialog.Settings());
  return true;
}

TFrmTableSettings::TFrmTableSettings(QWidget* parent) : QDialog(parent) {
  buildControls();
  TranslateForm(this);
  // The place in the array is the style number handed to TableStylePicture, and UpdatePreview
  // looks pictures up by TableStyleIndex, so both numberings have to agree.
  for (int i = 0; i < static_cast<int>(ilsTable.size()); ++i)
    ilsTable[static_cast<std::size_t>(i)] =
        TableStylePicture(i, kPictureSize, kPictureBodyRows, kPictureColumns);
}

void TFrmTableSettings::buildControls() {
  setObjectName(QStringLiteral("FrmTableSettings"));
  setWindowTitle(QStringLiteral("Table settings"));
  setFont(DesignFont());
  setFixedSize(295, 220);

  rgColors = new QGroupBox(QStringLiteral("Cell colors"), this);
  rgColors->setObjectName(QStringLiteral("rgColors"));
  rgColors->setGeometry(8, 8, 137, 129);
  colorButtons_ = new QButtonGroup(this);
  // A child created after the group, so that it is freed after the buttons.
  auto* tightStyle = new TTightRadioStyle;
  tightStyle->setParent(this);
  const char* const items[] = {"&none", "alternating &rows", "alternating co&lumns"};
  for (int i = 0; i < 3; ++i) {
    auto* item = new QRadioButton(QString::fromLatin1(items[i]), rgColors);
    item->setObjectName(QStringLiteral("rgColors%1").arg(i));
    // The radio group spreads its items evenly below its caption.
    item->setStyle(tightStyle);
    item->move(6, 20 + i * 34);
    item->adjustSize();
    // The button's id is its place in the list, and ApplyControls stores that id as the colour
    // scheme, so reordering the captions would change what stored settings mean.
    colorButtons_->addButton(item, i);
  }
  colorButtons_->button(0)->setChecked(true);
  // idClicked comes from the user's clicks and not from setChecked, which is why LoadControls
  // refreshes the preview itself.
  connect(colorButtons_, &QButtonGroup::idClicked, this, [this] { UpdatePreview(); });

  cbCellBorder = new QCheckBox(QStringLiteral("Cell &border"), this);
  cbCellBorder->setObjectName(QStringLiteral("cbCellBorder"));
  cbCellBorder->move(8, 144);
  cbCellBorder->adjustSize();
  connect(cbCellBorder, &QCheckBox::clicked, this, [this] { UpdatePreview(); });

  gbPreview = new QGroupBox(QStringLiteral("Preview"), this);
  gbPreview->setObjectName(QStringLiteral("gbPreview"));
  gbPreview->setGeometry(151, 8, 137, 161);
  imgTableView = new QLabel(gbPreview);
  imgTableView->setObjectName(QStringLiteral("imgTableView"));
  imgTableView->setGeometry(5, 13, 126, 143);
  // The pictures are asked for at 126 by 144 while the label is 143 high, so scaling squeezes in
  // the last pixel row instead of cutting it off.
  imgTableView->setScaledContents(true);

  auto* btnOK = new QPushButton(QStringLiteral("&OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setGeometry(111, 187, 75, 25);
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  auto* btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setGeometry(201, 187, 75, 25);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmTableSettings::LoadControls() {
  // A stored colour scheme beyond the three selects the last, as the main
  // window's preview shows it.
  QAbstractButton* scheme =
      colorButtons_->button(std::min<int>(settings_.Colors, ccAlternatingColumns));
  scheme->setChecked(true);
  scheme->setFocus();
  // Only 1 counts as a border: a stored 2 shows as unticked, and OK would then store 0.
  cbCellBorder->setChecked(settings_.Border == 1);
  UpdatePreview();
}

void TFrmTableSettings::UpdatePreview() {
  // checkedId gives -1 when no button is checked; that is taken as scheme 0.
  const int colors = std::max(0, colorButtons_->checkedId());
  previewIndex_ = TableStyleIndex(colors, cbCellBorder->isChecked() ? 1 : 0);
  imgTableView->setPixmap(ilsTable[static_cast<std::size_t>(previewIndex_)]);
}

void TFrmTableSettings::ApplyControls() {
  settings_.Border = cbCellBorder->isChecked() ? 1 : 0;
  // The ids run from 0 to 2, so the narrowing cast loses nothing.
  settings_.Colors = static_cast<std::uint8_t>(std::max(0, colorButtons_->checkedId()));
}
