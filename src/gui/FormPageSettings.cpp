/*
 * Runs a modal dialog for paper size, measure unit, margins and orientation, and hands the result
 * back only when it is accepted. Execute drives it: the unit, the settings and the selected row go
 * in, the dialog runs, and ApplyControls reads the controls back. Lengths are stored in pixels and
 * converted to the shown unit for the edits. The dialog works on its own copy in settings_, except
 * for the custom paper size, which belongs to the shared size list and changes while the user
 * types.
 */
#include "gui/FormPageSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>

#include "gui/DesignFont.h"
#include "gui/OrientationPicture.h"
#include "gui/TranslateForm.h"
#include "gui/VorValueEdit.h"
#include "settings/Models.h"
#include "settings/SettingsBounds.h"
#include "sharelib/components/UserMessages.h"
#include "sharelib/translate/Translate.h"

namespace {

// Every length the user enters stays between 0 and this, in the unit shown.
constexpr double kMaxLength = 20000;
// The text area left between the margins must be at least an inch each way:
// a smaller one cannot hold a table row below the page header.
constexpr double kMinTextAreaPx = 96;
// The row taken when a given index fits no row of the list, or when the list has neither a
// selected nor a current row.
constexpr int kA4Row = 1;

}  // namespace

// Returns the chosen row, or sizeIndex unchanged after a cancel, even if that index fits no row.
// pageSettings is written only after the dialog was accepted.
int TFrmPageSettings::Execute(TPageSettings& pageSettings, int sizeIndex, TStandardPageSizes& sizes,
                              QWidget* parent) {
  // The dialog edits the shared custom size directly; a cancelled dialog
  // puts it back.
  const TPageSize customBefore = sizes.CustomSize();
  TFrmPageSettings dialog(sizes, parent);
  // ChangeUnit returns early when settings_ already has the unit. It therefore runs before Assign:
  // with an equal unit it would leave the captions, the precision and the steps of the edits as
  // they were built.
  dialog.ChangeUnit(pageSettings.MeasureUnit());
  dialog.Settings().Assign(pageSettings);
  dialog.SelectSize(sizeIndex);
  dialog.LoadControls();
  if (dialog.exec() != QDialog::Accepted) {
    // The edits' change handler has written each new width and height into the shared size, so the
    // saved copy must go back here.
    sizes.CustomSize().Assign(customBefore);
    return sizeIndex;
  }
  // accept() tests only a trial copy, so the controls' values first reach settings_ here, and then
  // the caller's object.
  dialog.ApplyControls();
  pageSettings.Assign(dialog.Settings());
  return dialog.SelectedSizeIndex();
}

// SetPageIndex runs after a cancel too, then with the index the model already had and with the
// custom size restored.
void EditPageSettings(TReportModel& model, TStandardPageSizes& sizes, QWidget* parent) {
  const int index = TFrmPageSettings::Execute(model.PageSettings, model.PageIndex, sizes, parent);
  model.SetPageIndex(index, sizes);
}

// The order counts: nameFields reads captions that TranslateForm must have translated, and both
// need the controls built before them. customSize_ points into sizes, which must therefore outlive
// the dialog.
TFrmPageSettings::TFrmPageSettings(TStandardPageSizes& sizes, QWidget* parent)
    : QDialog(parent), sizes_(sizes), settings_(std::make_unique<TPageSettings>()) {
  buildControls();
  TranslateForm(this);
  nameFields();
  fillSizeList();
  customSize_ = &sizes_.CustomSize();
}

void TFrmPageSettings::nameFields() {
  // A refusal names its field as the window shows it, in the user's language.
  const auto labelText = [this](const char* name) {
    // The lookup goes by object name, so the names passed below must match those given to
    // addLabel, "lblBotom" included. A name that is not found leaves that part of the field name
    // empty.
    const QLabel* label = findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QString();
  };
  // Group title and label together make the field name: "Margins" and "Left" give "Margins, Left".
  const QString margins = gbMargins->title() + QStringLiteral(", ");
  veMLeft->SetFieldName(margins + labelText("lblLeft"));
  veMTop->SetFieldName(margins + labelText("lblTop"));
  veMRight->SetFieldName(margins + labelText("lblRight"));
  veMBottom->SetFieldName(margins + labelText("lblBotom"));
  const QString custom = gbCustomSize->title() + QStringLiteral(", ");
  veWidth->SetFieldName(custom + lblWidth->text());
  veHeight->SetFieldName(custom + lblHeight->text());
}

// Checks the custom width and height, but only while the custom row is selected; for another row
// their values do not enter the page. At the first bad side it shows a message, puts the focus
// there and returns false.
bool TFrmPageSettings::customSizeFits() {
  if (SelectedSizeIndex() != sizes_.CustomIndex()) return true;
  const TMeasureUnit unit = settings_->MeasureUnit();
  for (TVorValueEdit* edit : {veWidth, veHeight}) {
    // The edits' own maximum of 20000 counts in whatever unit is shown, so the paper limit is
    // tested in pixels, where it means the same length for each unit.
    const double pixels = ConvertUnit(unit, umPixels, edit->Value());
    if (pixels > 0 && pixels <= kLongestLengthPx) continue;
    // Every format holds a page up to the PDF's longest, 200 inches.
    ShowErrorMessage(TranslateText(QStringLiteral("%1: the paper's side must be more than 0 and "
                                                  "at most %2 %3."))
                         .arg(edit->FieldName(),
                              edit->FormatValue(ConvertUnit(umPixels, unit, kLongestLengthPx)),
                              MeasureUnitName(unit)),
                     TranslateText(QStringLiteral("Error")));
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return false;
  }
  return true;
}

TFrmPageSettings::~TFrmPageSettings() = default;

QLabel* TFrmPageSettings::addLabel(QWidget* parent, const char* name, const QString& text, int x,
                                   int y) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(x, y);
  label->adjustSize();
  return label;
}

// Makes one length field. The 3.5 is a placeholder until LoadControls writes the real length, and
// the given increment holds until ChangeUnit first switches to another unit.
TVorValueEdit* TFrmPageSettings::addLengthEdit(QWidget* parent, const char* name, int x, int y,
                                               double increment) {
  auto* edit = new TVorValueEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(x, y, 68, 21);
  edit->SetMaxValue(kMaxLength);
  edit->SetIncrement(increment);
  edit->setMaxLength(10);
  edit->SetValue(3.5);
  edit->Loaded();
  return edit;
}

void TFrmPageSettings::buildControls() {
  setObjectName(QStringLiteral("FrmPageSettings"));
  setWindowTitle(QStringLiteral("Page settings"));
  setFont(DesignFont());
  setFixedSize(450, 266);
  buildSizeList();
  buildUnitAndMargins();
  buildOrientation();
  buildCustomSizeAndButtons();
}

void TFrmPageSettings::buildSizeList() {
  lblPageSizes = addLabel(this, "lblPageSizes", QStringLiteral("Standard page sizes"), 8, 11);
  lvSizes = new QTreeWidget(this);
  lvSizes->setObjectName(QStringLiteral("lvSizes"));
  lvSizes->setGeometry(8, 30, 166, 91);
  lvSizes->setColumnCount(2);
  lvSizes->setHeaderLabels({QString(), QString()});  // not "1" and "2"
  lvSizes->setHeaderHidden(true);
  lvSizes->setRootIsDecorated(false);
  lvSizes->setUniformRowHeights(true);
  lvSizes->setAllColumnsShowFocus(true);
  lvSizes->setSelectionMode(QAbstractItemView::SingleSelection);
  lvSizes->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvSizes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvSizes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lvSizes->header()->setStretchLastSection(true);
  // The selection stays visible while another control has the focus.
  QPalette listPalette = lvSizes->palette();
  for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
    listPalette.setColor(QPalette::Inactive, role, listPalette.color(QPalette::Active, role));
  lvSizes->setPalette(listPalette);
  lblPageSizes->setBuddy(lvSizes);
  connect(lvSizes, &QTreeWidget::itemSelectionChanged, this, [this] {
    // A row cannot be deselected (Ctrl+click): the current one stays.
    if (lvSizes->selectedItems().isEmpty()) {
      // Selecting the row again emits this signal a second time. That nested call finds a
      // selection and updates the custom size fields, so the outer one can just return.
      if (lvSizes->currentItem()) lvSizes->currentItem()->setSelected(true);
      return;
    }
    enableCustomSize(SelectedSizeIndex() == sizes_.CustomIndex());
  });
}

void TFrmPageSettings::buildUnitAndMargins() {
  lblUnit = new QLabel(QStringLiteral("Measure unit"), this);
  lblUnit->setObjectName(QStringLiteral("lblUnit"));
  lblUnit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblUnit->setGeometry(180, 8, 180, 21);
  cmbUnit = new QComboBox(this);
  cmbUnit->setObjectName(QStringLiteral("cmbUnit"));
  cmbUnit->setGeometry(366, 8, 76, 21);
  // The names are added in the order of the TMeasureUnit values, because the handler below casts
  // the combo box index straight to the unit.
  for (const char* name : MeasureUnitNames)
    cmbUnit->addItem(QString::fromLatin1(name));
  lblUnit->setBuddy(cmbUnit);
  // Connected after the items are added: the first addItem makes index 0 current and emits this
  // signal, at a time when the length edits do not exist yet. The range test also drops -1, the
  // index of an empty choice.
  connect(cmbUnit, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= umCm && index <= umPixels) ChangeUnit(static_cast<TMeasureUnit>(index));
  });

  gbMargins = new QGroupBox(QStringLiteral("Margins"), this);
  gbMargins->setObjectName(QStringLiteral("gbMargins"));
  gbMargins->setGeometry(180, 30, 262, 91);
  addLabel(gbMargins, "lblLeft", QStringLiteral("Left"), 10, 21);
  veMLeft = addLengthEdit(gbMargins, "veMLeft", 62, 17, 1);
  addLabel(gbMargins, "lblTop", QStringLiteral("Top"), 136, 20);
  veMTop = addLengthEdit(gbMargins, "veMTop", 184, 17, 1);
  addLabel(gbMargins, "lblRight", QStringLiteral("Right"), 10, 59);
  veMRight = addLengthEdit(gbMargins, "veMRight", 62, 54, 1);
  addLabel(gbMargins, "lblBotom", QStringLiteral("Bottom"), 136, 59);
  veMBottom = addLengthEdit(gbMargins, "veMBottom", 184, 54, 1);
}

// Two pictures of the paper, each choosing its orientation when clicked,
// above the two choices.
void TFrmPageSettings::buildOrientation() {
  gbPageOrientation = new QGroupBox(QStringLiteral("Page orientation"), this);
  gbPageOrientation->setObjectName(QStringLiteral("gbPageOrientation"));
  gbPageOrientation->setGeometry(8, 127, 166, 98);
  const auto addPicture = [this](const char* name, TPrinterOrientation orientation, int x) {
    auto* picture = new QLabel(gbPageOrientation);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setGeometry(x, 24, 57, 47);
    picture->setPixmap(OrientationPicture(orientation, QSize(57, 47)));
    picture->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter watches the picture for the mouse release.
    picture->installEventFilter(this);
    return picture;
  };
  imgLandscape = addPicture("imgLandscape", poLandscape, 9);
  imgPortrait = addPicture("imgPortrait", poPortrait, 99);
  rbLandscape = new QRadioButton(QStringLiteral("Lan&dscape"), gbPageOrientation);
  rbLandscape->setObjectName(QStringLiteral("rbLandscape"));
  rbLandscape->move(9, 74);
  rbLandscape->adjustSize();
  // The two radio buttons share a parent, so Qt lets just one of them be checked at a time.
  rbLandscape->setChecked(true);
  rbPortrait = new QRadioButton(QStringLiteral("&Portrait"), gbPageOrientation);
  rbPortrait->setObjectName(QStringLiteral("rbPortrait"));
  rbPortrait->move(100, 74);
  rbPortrait->adjustSize();
}

void TFrmPageSettings::buildCustomSizeAndButtons() {
  gbCustomSize = new QGroupBox(QStringLiteral("Custom size"), this);
  gbCustomSize->setObjectName(QStringLiteral("gbCustomSize"));
  gbCustomSize->setGeometry(180, 127, 262, 98);
  lblWidth = addLabel(gbCustomSize, "lblWidth", QStringLiteral("Width"), 13, 28);
  lblHeight = addLabel(gbCustomSize, "lblHeight", QStringLiteral("Height"), 126, 28);
  veWidth = addLengthEdit(gbCustomSize, "veWidth", 13, 47, 0.1);
  veHeight = addLengthEdit(gbCustomSize, "veHeight", 125, 47, 0.1);

  auto* btnOk = new QPushButton(QStringLiteral("&OK"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setGeometry(268, 234, 75, 25);
  btnOk->setDefault(true);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  auto* btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setGeometry(358, 234, 75, 25);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Row i shows sizes_.Items(i). The row number thus serves as the size index in SelectedSizeIndex,
// applyTo and the comparisons with CustomIndex, so the list must not be sorted or filtered.
void TFrmPageSettings::fillSizeList() {
  for (int i = 0; i < sizes_.Count(); ++i) {
    const TPageSize& size = sizes_.Items(i);
    // The tree given as parent takes ownership of the row.
    new QTreeWidgetItem(lvSizes,
                        {size.DisplayName(), size.Caption(settings_->MeasureUnit(), false)});
  }
  // The names get 45 pixels, or what the widest needs in the font at hand;
  // the sizes take the rest.
  lvSizes->resizeColumnToContents(0);
  lvSizes->setColumnWidth(0, std::max(45, lvSizes->columnWidth(0)));
}

void TFrmPageSettings::refreshSizeCaptions() {
  for (int i = 0; i < lvSizes->topLevelItemCount() && i < sizes_.Count(); ++i)
    lvSizes->topLevelItem(i)->setText(1, sizes_.Items(i).Caption(settings_->MeasureUnit(), false));
}

// Updates the custom row alone, from customSize_; topLevelItem gives null for an index outside the
// list, and then nothing happens.
void TFrmPageSettings::refreshCustomCaption() {
  if (QTreeWidgetItem* row = lvSizes->topLevelItem(sizes_.CustomIndex()))
    row->setText(1, customSize_->Caption(settings_->MeasureUnit(), false));
}

// ChangeUnit converts just the edits listed here. A length field left out would keep its old
// number under the new unit.
std::array<TVorValueEdit*, 6> TFrmPageSettings::lengthEdits() const {
  return {veWidth, veHeight, veMLeft, veMRight, veMTop, veMBottom};
}

// Switches the shown unit and converts the numbers in the edits, so the lengths stay the same:
// 2.54 cm becomes 96 pixels. Pixels are shown without decimals and step by 10, other units with 4
// decimals and steps of 0.5.
void TFrmPageSettings::ChangeUnit(TMeasureUnit unit) {
  const TMeasureUnit previous = settings_->MeasureUnit();
  if (unit == previous) return;
  // The new unit is stored before the edits change, since the size captions and
  // OnCustomPageSizeChanged both read it from settings_.
  settings_->SetMeasureUnit(unit);
  refreshSizeCaptions();
  for (TVorValueEdit* edit : lengthEdits())
    edit->SetValue(ConvertUnit(previous, unit, edit->Value()));
  const bool pixels = unit == umPixels;
  for (TVorValueEdit* edit : lengthEdits()) {
    edit->SetPrecision(pixels ? 0 : 4);
    edit->SetIncrement(pixels ? 10 : 0.5);
  }
}

void TFrmPageSettings::SelectSize(int index) {
  if (index < 0 || index >= lvSizes->topLevelItemCount()) index = kA4Row;
  lvSizes->setCurrentItem(lvSizes->topLevelItem(index));
  // Called directly as well, because no selection signal comes when the row was already selected.
  enableCustomSize(SelectedSizeIndex() == sizes_.CustomIndex());
}

// The current row stands in while the selection is empty, as it is for a moment when Ctrl+click
// deselects a row.
int TFrmPageSettings::SelectedSizeIndex() const {
  const QList<QTreeWidgetItem*> selected = lvSizes->selectedItems();
  QTreeWidgetItem* row = selected.isEmpty() ? lvSizes->currentItem() : selected.front();
  return row ? lvSizes->indexOfTopLevelItem(row) : kA4Row;
}

void TFrmPageSettings::enableCustomSize(bool enabled) {
  // customSizeEnabled_ mirrors the state of the controls, so repeated calls from the selection
  // handler and SelectSize cost nothing.
  if (enabled == customSizeEnabled_) return;
  customSizeEnabled_ = enabled;
  for (QWidget* control :
       std::initializer_list<QWidget*>{lblWidth, lblHeight, veWidth, veHeight, gbCustomSize})
    control->setEnabled(enabled);
}

// Fills the controls from settings_ and the custom size. Execute calls it before the dialog is
// shown, when the custom size edits have no change handler yet.
void TFrmPageSettings::LoadControls() {
  const TMeasureUnit unit = settings_->MeasureUnit();
  // A changed index runs ChangeUnit through the signal, which returns at once because settings_
  // already has this unit.
  cmbUnit->setCurrentIndex(unit);
  ChangeUnit(unit);
  // For portrait the first call has no effect, as Qt does not let the checked button of an
  // exclusive pair be unchecked. The second call checks Portrait, and that clears Landscape.
  rbLandscape->setChecked(settings_->Orientation() == poLandscape);
  rbPortrait->setChecked(settings_->Orientation() == poPortrait);
  const TMargins& margins = settings_->Margins();
  veMLeft->SetValue(ConvertUnit(umPixels, unit, margins.LeftPx));
  veMRight->SetValue(ConvertUnit(umPixels, unit, margins.RightPx));
  veMTop->SetValue(ConvertUnit(umPixels, unit, margins.TopPx));
  veMBottom->SetValue(ConvertUnit(umPixels, unit, margins.BottomPx));
  veWidth->SetValue(ConvertUnit(umPixels, unit, customSize_->Width));
  veHeight->SetValue(ConvertUnit(umPixels, unit, customSize_->Height));
  refreshCustomCaption();
}

// Writes the controls into target, which must already hold the unit the edits show: its
// MeasureUnit is used to turn their numbers into pixels.
void TFrmPageSettings::applyTo(TPageSettings& target) const {
  const int row = SelectedSizeIndex();
  // The custom row takes its size from customSize_, which follows the edits, and not from the
  // width and height fields themselves.
  target.PageSize().Assign(row >= sizes_.CustomIndex() ? *customSize_ : sizes_.Items(row));
  target.SetOrientation(rbLandscape->isChecked() ? poLandscape : poPortrait);
  const TMeasureUnit unit = target.MeasureUnit();
  TMargins& margins = target.Margins();
  margins.LeftPx = ConvertUnit(unit, umPixels, veMLeft->Value());
  margins.RightPx = ConvertUnit(unit, umPixels, veMRight->Value());
  margins.TopPx = ConvertUnit(unit, umPixels, veMTop->Value());
  margins.BottomPx = ConvertUnit(unit, umPixels, veMBottom->Value());
}

void TFrmPageSettings::ApplyControls() {
  applyTo(*settings_);
}

// Tries the page on a copy, so that a refused page leaves settings_ as it was. A page 800 pixels
// wide with side margins of 360 each leaves 80, less than the 96 required, and is refused.
bool TFrmPageSettings::pageLeavesRoom() {
  TPageSettings trial;
  trial.Assign(*settings_);
  applyTo(trial);
  if (trial.ContentWidth() >= kMinTextAreaPx && trial.ContentHeight() >= kMinTextAreaPx)
    return true;
  ShowErrorMessage(TranslateText(QStringLiteral(
                       "The margins leave too little room for text on this page. Make the "
                       "margins smaller or the page larger.")),
                   TranslateText(QStringLiteral("Error")));
  return false;
}

// Returning without QDialog::accept keeps the dialog open for a correction. The typed text is
// settled first because both checks read the edits' values, and the second check runs only if the
// first passes, so they show at most one message.
void TFrmPageSettings::accept() {
  // Text typed into the focused edit counts, as it would after leaving it.
  if (auto* edit = dynamic_cast<TVorValueEdit*>(focusWidget())) {
    edit->ValidateText();
    if (!edit->TextAccepted()) return;
  }
  if (!customSizeFits() || !pageLeavesRoom()) return;
  QDialog::accept();
}

// Writes the new side straight into the shared custom size and its caption in the list; Execute
// undoes this on cancel. Any edit other than veWidth counts as the height, so it may be attached
// to those two only.
void TFrmPageSettings::OnCustomPageSizeChanged(TVorValueEdit* edit) {
  const double pixels = ConvertUnit(settings_->MeasureUnit(), umPixels, edit->Value());
  if (edit == veWidth)
    customSize_->Width = pixels;
  else
    customSize_->Height = pixels;
  refreshCustomCaption();
}

void TFrmPageSettings::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The handlers are attached at the first showing and not when the edits are built. Otherwise the
  // placeholder 3.5, converted by ChangeUnit before LoadControls has run, could overwrite the
  // stored custom size. The flag also keeps a later showing from moving the focus back to the
  // list.
  if (!customSizeWatched_) {
    customSizeWatched_ = true;
    const auto changed = [this](TVorValueEdit* edit) { OnCustomPageSizeChanged(edit); };
    veWidth->OnValueChanged = changed;
    veHeight->OnValueChanged = changed;
    lvSizes->setFocus();
  }
}

bool TFrmPageSettings::eventFilter(QObject* watched, QEvent* event) {
  // The type is tested first, as the cast to QMouseEvent is valid only for a mouse event.
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (watched == imgLandscape) rbLandscape->setChecked(true);
    if (watched == imgPortrait) rbPortrait->setChecked(true);
  }
  // The event is passed on, so the picture still receives its own mouse release.
  return QDialog::eventFilter(watched, event);
}
