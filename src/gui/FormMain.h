#pragma once

#include <QDialog>
#include <QPixmap>
#include <array>
#include <memory>

#include "gui/BusyBox.h"
#include "settings/ExportFormat.h"

class QButtonGroup;
class QFileDialog;
class QFontDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TReportRun;
class TReportModel;
class TReportSession;

// The program's main window: the description, the output folder, the
// export type, the table style, the main font and the page settings, the
// two estimates, and "Generate" or "Cancel". It works on the program's
// session (its ReportModel, GeneratorThread and StandardPageSizes). Closing
// it ends the program.
class TFrmMain : public QDialog {
 public:
  // FormCreate: reads the settings file into the model and the content
  // index into the generator's chapter list.
  explicit TFrmMain(TReportSession& session, QWidget* parent = nullptr);
  ~TFrmMain() override;

  // Shows the model's values and the estimates (on every showing).
  void FillControls();
  void UpdateEstimates();
  void UpdateTablePreview();
  void BrowseOutputDir();
  void SelectMainFont();
  void SetReportType();
  // After the page or the table settings changed: their captions, the
  // preview and, for the page, the estimates.
  void PageSettingsChanged();
  void TableSettingsChanged();
  // "Generate": the run of the report.
  void Generate();
  // Disables the window and every control the user could change.
  void DisableControls();
  // Ends a run that may be going on (without the offer to open the report)
  // and closes the window, which ends the program.
  void StopAndClose();

  TReportRun& Run() { return *run_; }
  TReportSession& Session() { return session_; }
  // The progress window of a run.
  TBusyBox BusyBox;

  QLabel* lblDescription;
  QLineEdit* edDescriptionValue;
  QLabel* lblOutDir;
  QLineEdit* edOutDirValue;
  QPushButton* btnBrowse;
  QGroupBox* rgExportType;
  std::array<QRadioButton*, kExportTypeCount> rgExportTypeItems;
  QLabel* lblTable;
  QFrame* pnlImgContainer;
  QLabel* imgTblView;
  QPushButton* btnSelectTable;
  QLabel* lblFont;
  QLabel* lblFontValue;
  QPushButton* btnSelectFont;
  QLabel* lblPage;
  QLabel* lblPageValue;
  QPushButton* btnSelectPage;
  QLabel* lblSize;
  QLabel* lblSizeValue;
  QLabel* lblPages;
  QLabel* lblPagesValue;
  QFrame* bvBottom;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  QFileDialog* dlgSelectFolder = nullptr;  // made at its first use
  QFontDialog* dlgSelectFont;
  // The six table-style pictures, as the preview shows them.
  std::array<QPixmap, 6> ilsTable;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Escape is "Cancel".
  void reject() override;

 private:
  void createControls();
  void createFolderControls();
  void createExportTypeGroup();
  void createChoiceRows();
  void createEstimatesAndButtons();
  void chainTabOrder();
  void createDialogs();
  QFileDialog& folderDialog();
  void FormCreate();
  int exportTypeIndex() const;
  void setExportTypeIndex(int index);
  void btnSelectPageClick();
  void btnSelectTableClick();
  void btnCancelClick();

  TReportSession& session_;
  TReportModel& model_;
  QButtonGroup* exportTypeButtons_;
  std::unique_ptr<TReportRun> run_;
};
