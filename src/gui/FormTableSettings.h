#pragma once

#include <QDialog>
#include <QPixmap>
#include <array>

#include "settings/Models.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;

// The main window's "Select..." of the table style: the report model's
// table settings through the dialog, changed only by OK.
void EditTableSettings(TTableSettings& tableSettings, QWidget* parent);

// The table style dialog: shaded rows or columns, cell border lines, and a
// preview of the chosen style. It edits a working copy; only OK copies it
// back.
class TFrmTableSettings : public QDialog {
 public:
  // Runs the dialog on the table settings, which take the dialog's choice
  // when it ends with OK and stay as they were otherwise. True on OK.
  static bool Execute(TTableSettings& tableSettings, QWidget* parent = nullptr);

  explicit TFrmTableSettings(QWidget* parent = nullptr);

  TTableSettings& Settings() { return settings_; }
  // Before the dialog runs: the controls take the working settings.
  void LoadControls();
  // On OK: the working settings take the controls' choice.
  void ApplyControls();
  // The preview picture of the style the controls show.
  void UpdatePreview();
  // The index of the picture in the preview.
  int PreviewIndex() const { return previewIndex_; }

 private:
  void buildControls();

  TTableSettings settings_;
  std::array<QPixmap, 6> ilsTable;
  int previewIndex_ = -1;

  QGroupBox* rgColors = nullptr;
  QButtonGroup* colorButtons_ = nullptr;
  QCheckBox* cbCellBorder = nullptr;
  QGroupBox* gbPreview = nullptr;
  QLabel* imgTableView = nullptr;
};
