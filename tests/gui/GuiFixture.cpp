/*
 * Support for tests that run the whole main window. The fixture points the configuration folder at
 * a temporary one and owns the session and the window built on it, while TModalAnswerer watches
 * for modal dialogs and gives each the next queued answer. A test fills content and settings,
 * calls SetCommandLine, then OpenMainWindow, and uses WaitFor for whatever finishes later.
 */
#include "gui/GuiFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include "gui/FormMain.h"
#include "gui/MessageDialogs.h"
#include "session/CommandLine.h"
#include "session/ReportSession.h"
#include "settings/CfgFile.h"
#include "settings/Models.h"
#include "sharelib/components/UserMessages.h"

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  // The condition is tested before the clock, so it is tried at least once, even with a timeout of
  // 0.
  while (!condition()) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // processEvents() alone may leave objects given to deleteLater() alive, so their deletion is
    // delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

TModalAnswerer::TModalAnswerer() {
  timer_.setInterval(20);
  QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
  timer_.start();
}

// Also runs while a dialog blocks the test, since the dialog's own event loop serves the timer.
// `answered_` keeps a window whose answer is still pending from using up a second one.
void TModalAnswerer::poll() {
  QWidget* window = QApplication::activeModalWidget();
  if (!window || window == answered_) return;
  answered_ = window;
  QString text;
  if (const auto* box = qobject_cast<QMessageBox*>(window)) text = box->text();
  Seen << window->windowTitle() + QStringLiteral(": ") + text;
  if (answers_.empty()) {
    ++Unexpected;
    // Closing it lets the blocked test go on and fail on the count instead of hanging.
    window->close();
    return;
  }
  const TAnswer answer = std::move(answers_.front());
  answers_.pop_front();
  // The answer runs outside the poll, as a user's click would.
  QTimer::singleShot(0, window, [this, answer, window] {
    answer(window);
    // Answered and gone: the same dialog shown again is a new question.
    if (!window->isVisible()) answered_ = nullptr;
  });
}

TModalAnswerer::TAnswer PressBox(int standardButton) {
  return [standardButton](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    ASSERT_NE(box, nullptr) << window->windowTitle().toStdString();
    QAbstractButton* button = box->button(static_cast<QMessageBox::StandardButton>(standardButton));
    ASSERT_NE(button, nullptr);
    button->click();
  };
}

TGuiFixture::TGuiFixture() {
  previousConfigHome_ = qgetenv("XDG_CONFIG_HOME");
  // Set before the session is made, so that the user's own settings are neither read nor
  // overwritten.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome_.path()));
  QDir().mkpath(Content.OutputDir());
  QDir().mkpath(Content.ContentDir());
  session_ = std::make_unique<TReportSession>(96);
  InstallMessageDialogs();
}

TGuiFixture::~TGuiFixture() {
  // The window was built on the session, so it has to go first; the hook is cleared while the
  // session still exists.
  Form.reset();
  session_->Work.SetProcessEventsHook(nullptr);
  session_.reset();
  // If the variable was not set before, it is now empty, which the XDG rules treat as unset.
  qputenv("XDG_CONFIG_HOME", previousConfigHome_);
}

void TGuiFixture::SetCommandLine(const QString& description, const QString& project) {
  ASSERT_TRUE(ParseCommandLine(
      {QStringLiteral("reportgen"), QStringLiteral("/desc"), description,
       QStringLiteral("/content"), Content.IndexFile(), QStringLiteral("/outputdir"),
       Content.OutputDir(), QStringLiteral("/projectfilename"), project},
      session_->ReportModel));
}

QString TGuiFixture::SettingsFile() const {
  return configHome_.path() + QStringLiteral("/Vorlan/Output/config.xml");
}

void TGuiFixture::WriteSettings(int exportType, int colors, int border) {
  // Written as the program writes it, from a model. The font is one that
  // every test machine has, so that pages do not depend on substitution.
  TReportModel model;
  model.ExportType = static_cast<TExportType>(exportType);
  TFont font = model.MainFont;
  font.Name = QStringLiteral("DejaVu Sans");
  model.SetMainFont(font);
  model.TableSettings.Colors = static_cast<std::uint8_t>(colors);
  model.TableSettings.Border = static_cast<std::uint8_t>(border);
  // Without a path TCfgFile uses the default place, which the constructor moved to the temporary
  // folder.
  ASSERT_TRUE(TCfgFile().Save(model, session_->StandardPageSizes));
}

TReportModel& TGuiFixture::Model() {
  return session_->ReportModel;
}

TGeneratorThread& TGuiFixture::Generator() {
  return session_->GeneratorThread;
}

TFrmMain& TGuiFixture::OpenMainWindow() {
  Form = std::make_unique<TFrmMain>(*session_);
  Form->show();
  return *Form;
}

bool TGuiFixture::GenerateAndWait(int timeoutMs) {
  Form->btnOK->click();
  // Both are awaited: the main window hidden and the busy box gone. False means that time ran out.
  return WaitFor([this] { return !Form->isVisible() && !Form->BusyBox; }, timeoutMs);
}

QStringList NumberTable(int rows, int columns) {
  QStringList table;
  QStringList header;
  for (int c = 0; c < columns; ++c)
    header << QStringLiteral("Column %1").arg(c + 1);
  table << header.join(QLatin1Char('\t'));
  for (int r = 1; r <= rows; ++r) {
    QStringList row;
    // Row r, column c holds r * 10 + c, with c from 0: the second row starts 20, 21. Up to ten
    // columns, no number occurs twice.
    for (int c = 0; c < columns; ++c)
      row << QString::number(r * 10 + c);
    table << row.join(QLatin1Char('\t'));
  }
  return table;
}
