/*
 * Drives the page settings dialog through its real widgets and then checks what reached the model.
 * Each test hands a function to execute(), which queues it for the next modal dialog and then
 * opens the dialog on the fixture's model and sizes; the function runs while the dialog is open
 * and has to close it. Checks inside the function see the widgets, checks after execute() see what
 * OK or Cancel left behind. Lengths are kept in pixels at 96 to the inch, so 1 cm is 96 / 2.54,
 * about 37.8 pixels, whatever unit is on show.
 */
#include "gui/FormPageSettings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "common/TestSupport.h"
#include "gui/GuiTestSupport.h"
#include "gui/VorValueEdit.h"
#include "settings/CfgFile.h"
#include "settings/Models.h"

namespace {

// The program's standard sizes and report model, as the main window passes
// them to the dialog.
class FormPageSettingsTest : public ::testing::Test {
 protected:
  // Runs the dialog as the main window does; `act` works in it while it is
  // open and must close it.
  int execute(const std::function<void(TFrmPageSettings&)>& act) {
    // Registered first, because Execute does not return until the dialog is closed. The cast to a
    // reference throws if some other dialog comes up, so `act` never works on the wrong one.
    guitest::OnNextModalDialog(
        [act](QDialog& dialog) { act(dynamic_cast<TFrmPageSettings&>(dialog)); });
    // Gives back the index of a size in the list: the chosen row after OK, and after Cancel the
    // one the dialog was opened on.
    return TFrmPageSettings::Execute(model_.PageSettings, model_.PageIndex, sizes_,
                                     QApplication::activeWindow());
  }

  // Finds a widget by its object name. ASSERT_NE works only in functions that return void, so a
  // name that is not found is reported with EXPECT_NE and null goes back to the caller.
  template <typename T>
  static T* child(QWidget& dialog, const char* name) {
    T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  static TVorValueEdit* edit(QWidget& dialog, const char* name) {
    return child<TVorValueEdit>(dialog, name);
  }
  // One string per row, name and size joined by a space, so that a whole list can be compared at
  // once, for example "A4 21.00x29.70 cm".
  static QStringList sizeRows(QWidget& dialog) {
    QStringList rows;
    auto* list = child<QTreeWidget>(dialog, "lvSizes");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      rows << list->topLevelItem(i)->text(0) + QLatin1Char(' ') + list->topLevelItem(i)->text(1);
    return rows;
  }
  // Selecting everything first makes the keys replace the old value instead of adding to it. The
  // new value is not confirmed here; the caller goes on with Tab, Enter or another widget.
  static void typeInto(TVorValueEdit* edit, const QString& keys) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, keys);
  }
  static void click(QWidget& dialog, const char* button) {
    QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
  }
  // Rows count from 0 in the order of the list: A3, A4, Letter, Legal, Custom.
  static void selectRow(QWidget& dialog, int row) {
    auto* list = child<QTreeWidget>(dialog, "lvSizes");
    list->setCurrentItem(list->topLevelItem(row));
  }

  // Fixes the decimal point, so that texts such as "2.487" do not depend on the locale of the
  // machine.
  guitest::TDecimalSeparatorScope point_{QLatin1Char('.')};
  guitest::TMessageRecorder boxes_;
  TStandardPageSizes sizes_;
  TReportModel model_;
};

TEST_F(FormPageSettingsTest, OpensWithTheSizesInTheModelsUnitAndA4Selected) {
  // A fresh model measures in pixels, so tests that expect centimetres set the unit first.
  model_.PageSettings.SetMeasureUnit(umCm);
  execute([](TFrmPageSettings& dialog) {
    EXPECT_EQ(sizeRows(dialog),
              QStringList({"A3 29.70x42.00 cm", "A4 21.00x29.70 cm", "Letter 21.59x27.94 cm",
                           "Legal 21.59x35.56 cm", "Custom 21.59x29.70 cm"}));
    EXPECT_EQ(dialog.SelectedSizeIndex(), 1);
    EXPECT_FALSE(child<QGroupBox>(dialog, "gbCustomSize")->isEnabled());
    EXPECT_FALSE(edit(dialog, "veWidth")->isEnabled());
    EXPECT_EQ(child<QComboBox>(dialog, "cmbUnit")->currentText(), "cm");
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbLandscape")->isChecked());
    EXPECT_TRUE(child<QTreeWidget>(dialog, "lvSizes")->hasFocus());
    // Row 4 is Custom, the size whose width and height may be edited; the choice alone unlocks the
    // fields.
    selectRow(dialog, 4);
    EXPECT_TRUE(edit(dialog, "veWidth")->isEnabled());
    dialog.reject();
  });
}

TEST_F(FormPageSettingsTest, SwitchingUnitsConvertsEveryLengthAndItsSteps) {
  model_.PageSettings.SetMeasureUnit(umCm);
  execute([](TFrmPageSettings& dialog) {
    TVorValueEdit* right = edit(dialog, "veMRight");
    // The right margin is 94 pixels: 94 * 2.54 / 96 = 2.487 cm, and 94 / 96 = 0.9792 inches
    // further down.
    EXPECT_EQ(right->text(), "2.487");
    EXPECT_DOUBLE_EQ(right->Increment(), 0.5);
    auto* unit = child<QComboBox>(dialog, "cmbUnit");
    // The entries of the combo box stand in the order of the unit constants, so a constant serves
    // as the index.
    unit->setCurrentIndex(umPixels);
    EXPECT_EQ(right->text(), "94");
    EXPECT_EQ(edit(dialog, "veMLeft")->text(), "132");
    EXPECT_EQ(edit(dialog, "veHeight")->text(), "1123");
    EXPECT_DOUBLE_EQ(right->Increment(), 10);
    EXPECT_EQ(sizeRows(dialog)[1], "A4 794x1123 pixels");
    unit->setCurrentIndex(umCm);
    EXPECT_EQ(right->text(), "2.487");
    // Pixels are rounded for display only. The height reads 1123 there, which would come back as
    // 29.71 cm; 29.70 shows that the exact length was kept.
    EXPECT_EQ(sizeRows(dialog)[4], "Custom 21.59x29.70 cm");
    unit->setCurrentIndex(umInches);
    EXPECT_EQ(right->text(), "0.9792");
    dialog.reject();
  });
  // Cancelled: the unit stays.
  EXPECT_EQ(model_.PageSettings.MeasureUnit(), umCm);
}

TEST_F(FormPageSettingsTest, InPixelsTheDesignedPrecisionHoldsUntilTheUnitChanges) {
  execute([](TFrmPageSettings& dialog) {
    TVorValueEdit* left = edit(dialog, "veMLeft");
    EXPECT_EQ(left->text(), "132.0");
    EXPECT_EQ(edit(dialog, "veHeight")->text(), "1123");
    EXPECT_DOUBLE_EQ(edit(dialog, "veWidth")->Increment(), 0.1);
    auto* unit = child<QComboBox>(dialog, "cmbUnit");
    // A detour through another unit is needed, because setting a combo box to the index it already
    // has signals no change.
    unit->setCurrentIndex(umCm);
    unit->setCurrentIndex(umPixels);
    EXPECT_EQ(left->text(), "132");
    dialog.reject();
  });
}

TEST_F(FormPageSettingsTest, AnIndexBeyondTheListOpensA4) {
  // The list ends at row 4, so 5 is the first index outside it.
  model_.PageIndex = 5;
  execute([](TFrmPageSettings& dialog) {
    EXPECT_EQ(dialog.SelectedSizeIndex(), 1);
    dialog.reject();
  });
}

TEST_F(FormPageSettingsTest, ACustomWidthCountsOnlyWhenTheDialogEndsWithOk) {
  model_.PageSettings.SetMeasureUnit(umCm);
  const auto typeWidth = [](TFrmPageSettings& dialog, const char* closeWith) {
    selectRow(dialog, 4);
    typeInto(edit(dialog, "veWidth"), QStringLiteral("25"));
    // Tab confirms the typed width, and the Custom row shows it at once, before either button is
    // pressed.
    QTest::keyClick(edit(dialog, "veWidth"), Qt::Key_Tab);
    EXPECT_EQ(sizeRows(dialog)[4], "Custom 25.00x29.70 cm");
    click(dialog, closeWith);
  };

  // Returns 1, the A4 row the dialog opened on, although Custom was selected when it closed. The
  // custom width is still 816 pixels, 8.5 inches.
  EXPECT_EQ(execute([&](TFrmPageSettings& d) { typeWidth(d, "btnCancel"); }), 1);
  EXPECT_DOUBLE_EQ(sizes_.CustomSize().Width, 816);
  EXPECT_EQ(model_.PageSettings.PageSize().Name, "A4");
  EXPECT_DOUBLE_EQ(model_.PageSettings.Margins().RightPx, 94);

  const int index = execute([&](TFrmPageSettings& d) { typeWidth(d, "btnOk"); });
  ASSERT_EQ(index, 4);
  // The index that came back is put into the model here; Save needs it there to keep the chosen
  // page.
  model_.SetPageIndex(index, sizes_);
  EXPECT_EQ(model_.PageSettings.PageSize().Name, "Custom");
  EXPECT_NEAR(model_.PageSettings.PageSize().Width, 25 * 96 / 2.54, 1e-9);

  // The settings file keeps the custom size and the chosen page.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("config.xml"));
  ASSERT_TRUE(TCfgFile(file).Save(model_, sizes_));
  // Loaded into fresh objects, so the values below can only come from the file.
  TStandardPageSizes reloadedSizes;
  TReportModel reloaded;
  TCfgFile(file).Load(reloaded, reloadedSizes);
  EXPECT_EQ(reloaded.PageIndex, 4);
  EXPECT_EQ(reloaded.PageSettings.MeasureUnit(), umCm);
  // 25 cm are 944.88189 pixels; the tolerance allows for the expected value being written with
  // three decimals.
  EXPECT_NEAR(reloadedSizes.CustomSize().Width, 944.882, 1e-3);
  EXPECT_NEAR(reloaded.PageSettings.PageSize().Width, 944.882, 1e-3);
}

TEST_F(FormPageSettingsTest, OkTakesOrientationMarginsAndTheChosenStandardSize) {
  execute([](TFrmPageSettings& dialog) {
    selectRow(dialog, 2);
    // The pictures are labels, not buttons, yet a click on one has to check the radio button it
    // belongs to.
    QTest::mouseClick(child<QLabel>(dialog, "imgPortrait"), Qt::LeftButton);
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbPortrait")->isChecked());
    QTest::mouseClick(child<QLabel>(dialog, "imgLandscape"), Qt::LeftButton);
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbLandscape")->isChecked());
    // A mnemonic presses its button at once: Enter typed right after it
    // finds the choice made.
    QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbPortrait")->isChecked());
    // Typed and confirmed with Enter, which also presses OK.
    typeInto(edit(dialog, "veMTop"), QStringLiteral("50"));
    QTest::keyClick(edit(dialog, "veMTop"), Qt::Key_Return);
  });
  // The size is in the page settings as soon as the dialog ends, without a call of SetPageIndex.
  EXPECT_EQ(model_.PageSettings.PageSize().Name, "Letter");
  EXPECT_DOUBLE_EQ(model_.PageSettings.PageSize().Width, 816);
  EXPECT_EQ(model_.PageSettings.Orientation(), poPortrait);
  EXPECT_DOUBLE_EQ(model_.PageSettings.Margins().TopPx, 50);
  // A margin that was not touched comes through OK unchanged.
  EXPECT_DOUBLE_EQ(model_.PageSettings.Margins().LeftPx, 132);
}

TEST_F(FormPageSettingsTest, APageWithoutRoomForTextIsRefused) {
  model_.PageSettings.SetMeasureUnit(umCm);
  const int index = execute([this](TFrmPageSettings& dialog) {
    // Margins wider than the page.
    typeInto(edit(dialog, "veMLeft"), QStringLiteral("15"));
    typeInto(edit(dialog, "veMRight"), QStringLiteral("15"));
    click(dialog, "btnOk");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(boxes_.Messages.size(), 1);
    // A zero-sized custom page.
    typeInto(edit(dialog, "veMLeft"), QStringLiteral("2"));
    typeInto(edit(dialog, "veMRight"), QStringLiteral("2"));
    selectRow(dialog, 4);
    typeInto(edit(dialog, "veWidth"), QStringLiteral("-5"));
    click(dialog, "btnOk");
    // A negative entry is raised to 0 in the edit, so it is the zero width that OK then refuses.
    EXPECT_EQ(edit(dialog, "veWidth")->text(), "0.000");
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(boxes_.Messages.size(), 2);
    EXPECT_EQ(boxes_.Messages[1],
              "Custom size, Width: the paper's side must be more than 0 and at most 508.0 cm.")
        << "the refusal names the field, not the margins";
    // Beyond what a PDF viewer opens: 200 inches.
    typeInto(edit(dialog, "veWidth"), QStringLiteral("99999"));
    click(dialog, "btnOk");
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(boxes_.Messages.size(), 3);
    EXPECT_TRUE(boxes_.Messages[2].startsWith("Custom size, Width: the paper's side"));
    // The third text was checked by its beginning only; with it gone, the next refusal is again
    // number 3, at index 2.
    boxes_.Messages.removeLast();
    // An emptied edit confirmed with Enter keeps the dialog open too.
    typeInto(edit(dialog, "veWidth"), QStringLiteral("20"));
    edit(dialog, "veMTop")->setFocus();
    edit(dialog, "veMTop")->selectAll();
    QTest::keyClick(edit(dialog, "veMTop"), Qt::Key_Delete);
    QTest::keyClick(edit(dialog, "veMTop"), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(boxes_.Messages.size(), 3);
    EXPECT_EQ(boxes_.Messages[2], "Margins, Top: \"\" is not a valid value");
    click(dialog, "btnOk");
  });
  EXPECT_EQ(index, 4);
  // The width typed last counts, 20 cm or about 755.9 pixels, and none of the refused ones.
  EXPECT_NEAR(model_.PageSettings.PageSize().Width, 20 * 96 / 2.54, 1e-9);
  EXPECT_NEAR(model_.PageSettings.Margins().LeftPx, 2 * 96 / 2.54, 1e-9);
}

}  // namespace
