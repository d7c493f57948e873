#pragma once

#include <gtest/gtest.h>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "render/ContentFixture.h"

class QWidget;
class TFrmMain;
class TGeneratorThread;
class TReportModel;
class TReportSession;

// Lets events through until condition holds or the time is up; the result
// is the condition's last value.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 30000);

// Answers the modal windows of a run as they come up (message boxes, the
// overwrite dialog, the file and font dialogs), in the order queued. Each
// window seen is noted as "title: text".
class TModalAnswerer {
 public:
  using TAnswer = std::function<void(QWidget* window)>;
  TModalAnswerer();
  void Then(TAnswer answer) { answers_.push_back(std::move(answer)); }
  // What was seen, in order.
  QStringList Seen;
  // Windows that came up with no answer queued (they were closed).
  int Unexpected = 0;

 private:
  void poll();
  QTimer timer_;
  std::deque<TAnswer> answers_;
  QPointer<QWidget> answered_;
};

// Presses the message box button with this role (QMessageBox::Yes ...).
TModalAnswerer::TAnswer PressBox(int standardButton);

// A test of the desktop program's windows: the program's globals, a
// settings folder of its own, a content directory and an output folder.
class TGuiFixture : public ::testing::Test {
 protected:
  TGuiFixture();
  ~TGuiFixture() override;

  // The command line the host passes, for this fixture's folders.
  void SetCommandLine(const QString& description = QStringLiteral("Dam stability"),
                      const QString& project = QStringLiteral("Dam"));
  // A settings file with this export type, and otherwise the defaults.
  void WriteSettings(int exportType, int colors = 1, int border = 0);
  // The main window as start-up makes it, shown.
  TFrmMain& OpenMainWindow();
  TReportSession& Session() { return *session_; }
  TReportModel& Model();
  TGeneratorThread& Generator();
  // Presses "Generate" and waits until the program would end (the main
  // window closed); false when it did not.
  bool GenerateAndWait(int timeoutMs = 60000);

  QString SettingsFile() const;
  QString Output(const QString& name) const { return Content.OutputDir() + '/' + name; }

  TContentFixture Content;
  TModalAnswerer Boxes;
  std::unique_ptr<TFrmMain> Form;

 private:
  QTemporaryDir configHome_;
  QByteArray previousConfigHome_;
  std::unique_ptr<TReportSession> session_;
};

// A table of rows × columns numbers with a header row.
QStringList NumberTable(int rows, int columns);
