/*
 * Works the table style dialog by mouse and keyboard and checks both the preview picture and the
 * settings it leaves. execute() queues the test's function for the next modal dialog and opens it
 * on a TTableSettings owned by the test; the answer is true for OK and false for every other way
 * out. A style's picture has the index colours + 3 * border, so 0 to 2 are without a border and 3
 * to 5 with one.
 */
#include "gui/FormTableSettings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "common/TestSupport.h"
#include "gui/GuiTestSupport.h"
#include "gui/TableStylePicture.h"

namespace {

template <typename T>
T* child(QWidget& dialog, const QString& name) {
  T* widget = dialog.findChild<T*>(name);
  EXPECT_NE(widget, nullptr) << name.toStdString();
  return widget;
}

// Runs the dialog on `settings`; `act` works in it and must close it.
bool execute(TTableSettings& settings, const std::function<void(TFrmTableSettings&)>& act) {
  // Queued before Execute, which returns only when the dialog has been closed.
  guitest::OnNextModalDialog(
      [act](QDialog& dialog) { act(dynamic_cast<TFrmTableSettings&>(dialog)); });
  return TFrmTableSettings::Execute(settings);
}

// The picture the preview shows, compared with the one of the style.
bool previewShows(TFrmTableSettings& dialog, int index) {
  const QImage shown = child<QLabel>(dialog, "imgTableView")->pixmap().toImage();
  // Both must agree: the index the dialog reports and the pixels on the label, so a picture that
  // was not redrawn is noticed.
  return index == dialog.PreviewIndex() &&
         shown == TableStylePicture(index, QSize(126, 144), 12, 4).toImage();
}

void click(TFrmTableSettings& dialog, const char* name) {
  // Looked up as QAbstractButton, which covers radio buttons, the check box and push buttons
  // alike.
  QTest::mouseClick(child<QAbstractButton>(dialog, QString::fromLatin1(name)), Qt::LeftButton);
}

TEST(FormTableSettingsTest, ShowsTheModelsStyleAndFollowsEveryChangeAtOnce) {
  TTableSettings settings;  // a fresh model's: alternating rows, no border
  const bool ok = execute(settings, [](TFrmTableSettings& dialog) {
    EXPECT_TRUE(previewShows(dialog, 1));
    EXPECT_TRUE(child<QRadioButton>(dialog, "rgColors1")->isChecked());
    click(dialog, "rgColors2");
    EXPECT_TRUE(previewShows(dialog, 2));
    click(dialog, "cbCellBorder");
    // Colours 2 with a border: 2 + 3 = 5.
    EXPECT_TRUE(previewShows(dialog, 5));
    click(dialog, "btnOK");
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(settings.Colors, ccAlternatingColumns);
  EXPECT_EQ(settings.Border, 1);
}

TEST(FormTableSettingsTest, CancelEscapeAndTheCloseBoxLeaveTheStyleAsItWas) {
  const std::function<void(QDialog&)> closers[] = {
      [](QDialog& d) { QTest::mouseClick(child<QPushButton>(d, "btnCancel"), Qt::LeftButton); },
      [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
      [](QDialog& d) { d.close(); },
  };
  for (const auto& close : closers) {
    // A new one for each way out, so no round can hide a change made by another.
    TTableSettings settings;
    const bool ok = execute(settings, [&close](TFrmTableSettings& dialog) {
      click(dialog, "rgColors0");
      click(dialog, "cbCellBorder");
      // Proves that the style had changed in the dialog (0 + 3 = 3) before it is dropped.
      EXPECT_TRUE(previewShows(dialog, 3));
      close(dialog);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(settings.Colors, ccAlternatingRows);
    EXPECT_EQ(settings.Border, 0);
  }
}

TEST(FormTableSettingsTest, AStoredValueOutOfRangeShowsAsTheNearestChoiceAndOkMendsIt) {
  TTableSettings settings;
  settings.Border = 7;
  settings.Colors = 9;
  execute(settings, [](TFrmTableSettings& dialog) {
    // Border knows 0 and 1 here, and 7 shows as no border; the colours end at 2, so 9 becomes 2.
    // OK then writes the values on show over the stored ones.
    EXPECT_FALSE(child<QCheckBox>(dialog, "cbCellBorder")->isChecked());
    EXPECT_TRUE(previewShows(dialog, 2));
    QTest::keyClick(&dialog, Qt::Key_Return);  // the default button
  });
  EXPECT_EQ(settings.Border, 0);
  EXPECT_EQ(settings.Colors, ccAlternatingColumns);
}

}  // namespace
