#include "gui/FormMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "gui/DesignFont.h"
#include "gui/FontConversion.h"
#include "gui/FormPageSettings.h"
#include "gui/FormTableSettings.h"
#include "gui/ReportRun.h"
#include "gui/TableStylePicture.h"
#include "gui/TranslateForm.h"
#include "session/ReportEstimate.h"
#include "session/ReportSession.h"
#include "settings/CfgFile.h"
#include "settings/Models.h"
#include "sharelib/translate/Translate.h"

namespace {

constexpr QSize kClientSize(408, 376);
constexpr QSize kPreviewSize(171, 37);
// The preview's small table: a header row and three rows in four columns.
constexpr int kPreviewRows = 3;
constexpr int kPreviewColumns = 4;
constexpr std::uint8_t kAnsiCharset = 0;

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->move(left, top);
  label->adjustSize();
  return label;
}

// A value shown right-aligned in a place of fixed size.
QLabel* makeValueLabel(QWidget* parent, const char* name, const QString& text, QRect place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(place);
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, QRect place) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(place);
  // The window has no default button: Enter presses the button that has
  // the focus and nothing else (see keyPressEvent).
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TFrmMain::TFrmMain(TReportSession& session, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      session_(session),
      model_(session.ReportModel),
      run_(std::make_unique<TReportRun>(*this)) {
  setObjectName(QStringLiteral("TFrmMain"));
  setWindowTitle(QStringLiteral("VORLAN Report generator"));
  setFont(DesignFont());
  setFixedSize(kClientSize);
  setSizeGripEnabled(false);
  createControls();
  createDialogs();
  FormCreate();
  // Centred on the primary screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
}

TFrmMain::~TFrmMain() = default;

void TFrmMain::createControls() {
  createFolderControls();
  createExportTypeGroup();
  createChoiceRows();
  createEstimatesAndButtons();
  chainTabOrder();
}

// The project description and the output folder.
void TFrmMain::createFolderControls() {
  lblDescription = makeLabel(this, "lblDescription", QStringLiteral("Project &description"), 8, 8);
  lblDescription->resize(393, 13);
  edDescriptionValue = new QLineEdit(this);
  edDescriptionValue->setObjectName(QStringLiteral("edDescriptionValue"));
  edDescriptionValue->setGeometry(8, 23, 393, 21);
  lblDescription->setBuddy(edDescriptionValue);
  connect(edDescriptionValue, &QLineEdit::textChanged, this,
          [this](const QString& text) { model_.Description = text; });

  lblOutDir = makeLabel(this, "lblOutDir", QStringLiteral("Output directory"), 8, 48);
  lblOutDir->resize(393, 13);
  edOutDirValue = new QLineEdit(this);
  edOutDirValue->setObjectName(QStringLiteral("edOutDirValue"));
  edOutDirValue->setGeometry(8, 64, 300, 21);
  edOutDirValue->setReadOnly(true);
  edOutDirValue->setFocusPolicy(Qt::ClickFocus);
  QPalette buttonFace = edOutDirValue->palette();
  buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
  edOutDirValue->setPalette(buttonFace);
  btnBrowse = makeButton(this, "btnBrowse", QStringLiteral("&Browse..."), {317, 64, 83, 24});
  connect(btnBrowse, &QPushButton::clicked, this, [this] { BrowseOutputDir(); });
}

void TFrmMain::createExportTypeGroup() {
  rgExportType = new QGroupBox(QStringLiteral("Export type"), this);
  rgExportType->setObjectName(QStringLiteral("rgExportType"));
  rgExportType->setGeometry(8, 95, 392, 46);
  exportTypeButtons_ = new QButtonGroup(this);
  // One column per type side by side, as a radio group arranges them.
  const int columnWidth = (rgExportType->width() - 10) / kExportTypeCount;
  for (int i = 0; i < kExportTypeCount; ++i) {
    const QString caption = QString::fromLatin1(ExportFormat(ExportTypeOf(i)).Caption);
    rgExportTypeItems[i] = new QRadioButton(caption, rgExportType);
    rgExportTypeItems[i]->setObjectName(QStringLiteral("rgExportType%1").arg(i));
    rgExportTypeItems[i]->setGeometry(8 + i * columnWidth, 14, columnWidth, 28);
    exportTypeButtons_->addButton(rgExportTypeItems[i], i);
  }
  rgExportTypeItems[0]->setChecked(true);
  for (int i = 1; i < kExportTypeCount; ++i)
    rgExportTypeItems[i]->setFocusPolicy(Qt::ClickFocus);
  connect(exportTypeButtons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (!checked) return;
    // Tab reaches the export type at its checked item, also when the type
    // came from the settings file (Qt alone gives the tab stop to the item
    // that had the focus last).
    for (QRadioButton* item : rgExportTypeItems)
      item->setFocusPolicy(item == rgExportTypeItems[id] ? Qt::StrongFocus : Qt::ClickFocus);
    SetReportType();
  });
}

// The table style, the main font and the page settings: a caption, what is
// chosen, and "Select..." each.
void TFrmMain::createChoiceRows() {
  lblTable = makeLabel(this, "lblTable", QStringLiteral("Table style"), 11, 159);
  pnlImgContainer = new QFrame(this);
  pnlImgContainer->setObjectName(QStringLiteral("pnlImgContainer"));
  pnlImgContainer->setGeometry(136, 145, 175, 41);
  pnlImgContainer->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pnlImgContainer->setLineWidth(1);
  imgTblView = new QLabel(pnlImgContainer);
  imgTblView->setObjectName(QStringLiteral("imgTblView"));
  imgTblView->setGeometry(2, 2, kPreviewSize.width(), kPreviewSize.height());
  imgTblView->setScaledContents(true);
  btnSelectTable =
      makeButton(this, "btnSelectTable", QStringLiteral("&Select..."), {317, 155, 84, 24});
  connect(btnSelectTable, &QPushButton::clicked, this, [this] { btnSelectTableClick(); });

  lblFont = makeLabel(this, "lblFont", QStringLiteral("Main font"), 11, 199);
  lblFontValue =
      makeValueLabel(this, "lblFontValue", QStringLiteral("Arial 10"), {136, 203, 175, 22});
  btnSelectFont =
      makeButton(this, "btnSelectFont", QStringLiteral("Se&lect..."), {317, 195, 84, 24});
  connect(btnSelectFont, &QPushButton::clicked, this, [this] { SelectMainFont(); });

  lblPage = makeLabel(this, "lblPage", QStringLiteral("Page settings"), 11, 235);
  lblPageValue = makeValueLabel(this, "lblPageValue", QStringLiteral("A4 (21x29.7cm) landscape"),
                                {136, 235, 175, 38});
  lblPageValue->setWordWrap(true);
  btnSelectPage =
      makeButton(this, "btnSelectPage", QStringLiteral("Selec&t..."), {317, 231, 84, 24});
  connect(btnSelectPage, &QPushButton::clicked, this, [this] { btnSelectPageClick(); });
}

void TFrmMain::createEstimatesAndButtons() {
  lblSize = makeLabel(this, "lblSize", QStringLiteral("Estimated size"), 104, 285);
  lblSizeValue = makeValueLabel(this, "lblSizeValue", QStringLiteral("0Mb"), {300, 288, 90, 13});
  lblPages = makeLabel(this, "lblPages", QStringLiteral("Estimated pages"), 104, 304);
  lblPagesValue =
      makeValueLabel(this, "lblPagesValue", QStringLiteral("pages"), {291, 304, 99, 13});

  // The line above the buttons: the top edge of a bevel 45 pixels high.
  bvBottom = new QFrame(this);
  bvBottom->setObjectName(QStringLiteral("bvBottom"));
  bvBottom->setGeometry(0, 331, 408, 2);
  bvBottom->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  btnOK = makeButton(this, "btnOK", QStringLiteral("&Generate"), {230, 344, 80, 24});
  connect(btnOK, &QPushButton::clicked, this, [this] { Generate(); });
  btnCancel = makeButton(this, "btnCancel", QStringLiteral("&Cancel"), {316, 344, 84, 24});
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TFrmMain::chainTabOrder() {
  setTabOrder(edDescriptionValue, btnBrowse);
  // Every export type stands in the chain, so that Tab leaves the
  // checked one for the table style whichever it is.
  setTabOrder(btnBrowse, rgExportTypeItems[0]);
  for (int i = 1; i < kExportTypeCount; ++i)
    setTabOrder(rgExportTypeItems[i - 1], rgExportTypeItems[i]);
  setTabOrder(rgExportTypeItems[kExportTypeCount - 1], btnSelectTable);
  setTabOrder(btnSelectTable, btnSelectFont);
  setTabOrder(btnSelectFont, btnSelectPage);
  setTabOrder(btnSelectPage, btnOK);
  setTabOrder(btnOK, btnCancel);
}

void TFrmMain::createDialogs() {
  dlgSelectFont = new QFontDialog(DesignFont(), this);
  dlgSelectFont->setObjectName(QStringLiteral("dlgSelectFont"));
  dlgSelectFont->setOption(QFontDialog::DontUseNativeDialog);
}

void TFrmMain::FormCreate() {
  TranslateForm(this);
  TCfgFile().Load(model_, session_.StandardPageSizes);
  for (int i = 0; i < kTableStyleCount; ++i)
    ilsTable[i] = TableStylePicture(i, kPreviewSize, kPreviewRows, kPreviewColumns);
  imgTblView->setPixmap(ilsTable[0]);
  // The program's start has read the index already; a window made without
  // it reads it here.
  if (!session_.GeneratorThread.ChaptersLoaded()) session_.GeneratorThread.LoadChapters();
  QFont bold = lblSize->font();
  bold.setBold(true);
  for (QLabel* label : {lblSize, lblSizeValue, lblPages, lblPagesValue}) {
    label->setFont(bold);
    if (label == lblSize || label == lblPages) label->adjustSize();
  }
}

void TFrmMain::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window given back by the window system is no new showing.
  if (!event->spontaneous()) FillControls();
}

void TFrmMain::FillControls() {
  edDescriptionValue->setText(model_.Description);
  edOutDirValue->setText(model_.OutputDir);
  // A stored type beyond the last selects the last.
  setExportTypeIndex(ExportTypeOf(model_.ExportType));
  QFont shown = ToQFont(model_.MainFont);
  shown.setPointSize(12);
  lblFontValue->setFont(shown);
  lblFontValue->setText(FontCaption(model_.MainFont));
  lblPageValue->setText(model_.PageSettings.Caption());
  UpdateEstimates();
  UpdateTablePreview();
}

int TFrmMain::exportTypeIndex() const {
  return exportTypeButtons_->checkedId();
}

void TFrmMain::setExportTypeIndex(int index) {
  // Checking another button runs SetReportType through the group.
  rgExportTypeItems[index]->setChecked(true);
}

void TFrmMain::SetReportType() {
  model_.ExportType = ExportTypeOf(exportTypeIndex());
  btnSelectPage->setEnabled(ExportFormat(model_.ExportType).UsesPageSettings);
  UpdateEstimates();
}

void TFrmMain::UpdateEstimates() {
  const TReportEstimate estimate =
      EstimateReport(session_.GeneratorThread, TranslateText(QStringLiteral("~%1 pages")),
                     TranslateText(QStringLiteral("~%1 Mb")));
  lblPagesValue->setText(estimate.Pages);
  lblSizeValue->setText(estimate.Size);
}

void TFrmMain::UpdateTablePreview() {
  const TTableSettings& style = model_.TableSettings;
  imgTblView->setPixmap(ilsTable[TableStyleIndex(style.Colors, style.Border)]);
}

QFileDialog& TFrmMain::folderDialog() {
  // Made at the first use: the file dialog costs a noticeable part of the
  // start-up. It is kept, so that it opens where it was left.
  if (!dlgSelectFolder) {
    dlgSelectFolder =
        new QFileDialog(this, TranslateText(QStringLiteral("Please select output directory")));
    dlgSelectFolder->setObjectName(QStringLiteral("dlgSelectFolder"));
    dlgSelectFolder->setFileMode(QFileDialog::Directory);
    dlgSelectFolder->setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  }
  return *dlgSelectFolder;
}

void TFrmMain::BrowseOutputDir() {
  QFileDialog& dialog = folderDialog();
  // It opens in the output folder, or the nearest folder above it that
  // exists (the home folder when none does).
  QString start = model_.OutputDir;
  while (!start.isEmpty() && !QFileInfo(start).isDir()) {
    const QString up = QFileInfo(start).path();
    start = up == start ? QString() : up;
  }
  dialog.setDirectory(start.isEmpty() ? QDir::homePath() : start);
  const int answer = dialog.exec();
  // The folder list of the dialog's completer stays up once the dialog is
  // gone; and without a window manager nothing repaints what they covered.
  for (QCompleter* completer : dialog.findChildren<QCompleter*>())
    if (QWidget* list = completer->popup()) list->hide();
  repaint();
  if (answer != QDialog::Accepted) return;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return;
  dialog.setDirectory(chosen.first());
  model_.SetOutputDir(chosen.first());
  edOutDirValue->setText(model_.OutputDir);
}

void TFrmMain::SelectMainFont() {
  // The dialog opens on the family and style the font really resolves to: a
  // family that is not installed would leave it on the first of its list,
  // and a style left unnamed on whichever style the family lists first.
  QFont opened = ToQFont(model_.MainFont);
  const QFontInfo resolved(opened);
  opened.setFamily(resolved.family());
  opened.setStyleName(resolved.styleName());
  dlgSelectFont->setCurrentFont(opened);
  if (dlgSelectFont->exec() != QDialog::Accepted) return;
  const QFont selected = dlgSelectFont->selectedFont();
  // OK without a change keeps the font as it was, its name included.
  if (selected.family() == opened.family() && selected.pointSize() == opened.pointSize() &&
      selected.bold() == opened.bold() && selected.italic() == opened.italic() &&
      selected.underline() == opened.underline() && selected.strikeOut() == opened.strikeOut())
    return;
  TFont chosen = FromQFont(selected, model_.MainFont);
  if (chosen.Charset == kAnsiCharset) chosen.Charset = GREEK_CHARSET;
  model_.SetMainFont(chosen);
  QFont shown = ToQFont(model_.MainFont);
  shown.setPointSize(12);
  lblFontValue->setFont(shown);
  lblFontValue->setText(FontCaption(model_.MainFont));
  UpdateEstimates();
}

void TFrmMain::PageSettingsChanged() {
  lblPageValue->setText(model_.PageSettings.Caption());
  UpdateEstimates();
}

void TFrmMain::TableSettingsChanged() {
  UpdateTablePreview();
}

void TFrmMain::btnSelectPageClick() {
  EditPageSettings(model_, session_.StandardPageSizes, this);
  PageSettingsChanged();
}

void TFrmMain::btnSelectTableClick() {
  EditTableSettings(model_.TableSettings, this);
  TableSettingsChanged();  // also after Cancel
}

void TFrmMain::Generate() {
  run_->Generate();
}

void TFrmMain::DisableControls() {
  setEnabled(false);
  for (QWidget* control : std::initializer_list<QWidget*>{
           btnOK, btnCancel, btnBrowse, btnSelectTable, btnSelectFont, btnSelectPage,
           edDescriptionValue, edOutDirValue, rgExportType})
    control->setEnabled(false);
  QPalette buttonFace = edDescriptionValue->palette();
  buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
  edDescriptionValue->setPalette(buttonFace);
}

void TFrmMain::btnCancelClick() {
  StopAndClose();
}

void TFrmMain::StopAndClose() {
  run_->Stop();
  close();
}

void TFrmMain::closeEvent(QCloseEvent* event) {
  // The close box while a report is made stops it as Cancel does. (A
  // dialog's own close handling would go through reject(), which is Cancel.)
  run_->Stop();
  event->accept();
}

void TFrmMain::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // At once, as a mnemonic: a key typed next must find the press done.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFrmMain::reject() {
  btnCancelClick();
}
