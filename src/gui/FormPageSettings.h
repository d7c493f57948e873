#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "settings/PageSettings.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class TReportModel;
class TVorValueEdit;

// The main window's "Select..." of the page: the report model's page
// settings and size through the dialog. Nothing changes when it is
// cancelled.
void EditPageSettings(TReportModel& model, TStandardPageSizes& sizes, QWidget* parent);

// The page settings dialog: a standard paper size or the user's "Custom"
// one, its width and height, the orientation, the four margins, and the
// unit in which every length is shown. It edits a working copy of the page
// settings; the custom size it edits is the shared entry of the standard
// sizes, put back as it was when the dialog is cancelled.
class TFrmPageSettings : public QDialog {
 public:
  // Runs the dialog on the page settings and the index of their size in
  // `sizes`. On OK the settings take the dialog's (unit included) and the
  // chosen row's index comes back; otherwise nothing changes and `sizeIndex`
  // comes back.
  static int Execute(TPageSettings& pageSettings, int sizeIndex, TStandardPageSizes& sizes,
                     QWidget* parent = nullptr);

  explicit TFrmPageSettings(TStandardPageSizes& sizes, QWidget* parent = nullptr);
  ~TFrmPageSettings() override;

  TPageSettings& Settings() { return *settings_; }
  // Shows every length in `unit` (nothing happens when it is the current
  // one): the list's sizes, the six edits' values, their precision and step.
  void ChangeUnit(TMeasureUnit unit);
  // Selects row `index`, or "A4" when there is no such row.
  void SelectSize(int index);
  // Before the dialog runs: the controls take the working settings.
  void LoadControls();
  // On OK: the working settings take the controls' values.
  void ApplyControls();
  // The selected row of the size list.
  int SelectedSizeIndex() const;

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  // Gives each length edit the name a refusal says.
  void nameFields();
  // False, having said which side, when the custom size is chosen and a
  // side is 0 or beyond what a report's page can be.
  bool customSizeFits();
  void buildSizeList();
  void buildUnitAndMargins();
  void buildOrientation();
  void buildCustomSizeAndButtons();
  TVorValueEdit* addLengthEdit(QWidget* parent, const char* name, int x, int y, double increment);
  QLabel* addLabel(QWidget* parent, const char* name, const QString& text, int x, int y);
  void fillSizeList();
  void refreshSizeCaptions();
  void refreshCustomCaption();
  void enableCustomSize(bool enabled);
  void OnCustomPageSizeChanged(TVorValueEdit* edit);
  void applyTo(TPageSettings& target) const;
  bool pageLeavesRoom();
  std::array<TVorValueEdit*, 6> lengthEdits() const;

  TStandardPageSizes& sizes_;
  std::unique_ptr<TPageSettings> settings_;
  TPageSize* customSize_ = nullptr;
  bool customSizeWatched_ = false;

  QLabel* lblPageSizes = nullptr;
  QTreeWidget* lvSizes = nullptr;
  QLabel* lblUnit = nullptr;
  QComboBox* cmbUnit = nullptr;
  QGroupBox* gbMargins = nullptr;
  TVorValueEdit* veMLeft = nullptr;
  TVorValueEdit* veMTop = nullptr;
  TVorValueEdit* veMRight = nullptr;
  TVorValueEdit* veMBottom = nullptr;
  QGroupBox* gbPageOrientation = nullptr;
  QLabel* imgLandscape = nullptr;
  QLabel* imgPortrait = nullptr;
  QRadioButton* rbLandscape = nullptr;
  QRadioButton* rbPortrait = nullptr;
  QGroupBox* gbCustomSize = nullptr;
  QLabel* lblWidth = nullptr;
  QLabel* lblHeight = nullptr;
  TVorValueEdit* veWidth = nullptr;
  TVorValueEdit* veHeight = nullptr;
  bool customSizeEnabled_ = true;
};
