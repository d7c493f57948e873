/*
 * Runs reportgen on a private Xvfb server and plays its user, with one short xdotool process for
 * each request. The constructor starts the server and fills environment_, which the program and
 * the xdotool calls share, so both depend on the display it found. Window ids travel as strings
 * from the WaitForWindow functions into Geometry, Keys, Type, Click and Move. Waits poll up to a
 * ceiling, and one that runs out gives an empty id or -1 instead of an exception. The destructor
 * ends the program before the server it is connected to.
 */
#include "desktop/DesktopSession.h"

#include <signal.h>
#include <sys/types.h>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <csignal>

#include "common/TestSupport.h"

namespace {

// Longest pause in milliseconds between two looks in the polling loops; new output or the
// program's end cuts it short.
constexpr int kPollMs = 50;

}  // namespace

TDesktopSession::TDesktopSession() {
  // On a missing tool display_ stays empty, so Ready() is false too, and no process is started.
  if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
    toolsMissing_ = true;
    return;
  }
  // "config" becomes the program's settings home, and "out" is the folder StartFor passes to it.
  QDir().mkpath(Path(QStringLiteral("config")));
  QDir().mkpath(Path(QStringLiteral("out")));
  startServer();
  if (display_.isEmpty()) return;

  environment_ = QProcessEnvironment::systemEnvironment();
  environment_.insert(QStringLiteral("DISPLAY"), display_);
  // The xcb platform and the removal of WAYLAND_DISPLAY below keep the Qt program on the private X
  // server, even when the test is run from a Wayland desktop.
  environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
  environment_.remove(QStringLiteral("WAYLAND_DISPLAY"));
  testsupport::StoreLanguage(Path(QStringLiteral("config")),
                             testsupport::ProgramPath(QStringLiteral("reportgen")),
                             QStringLiteral("en"));
}

// The server names the free display it took on its standard output. It
// repeats no key ("-r"): xdotool presses and releases a key in two requests,
// and on a busy machine the release may come after the repeat delay, which
// would type the key again (a second Tab, a second letter). Nor does it reset
// when its last client leaves ("-noreset"): a server resets after every
// xdotool call made while the program is not connected, and a program that
// connects during a reset finds no display.
void TDesktopSession::startServer() {
  server_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp"), QStringLiteral("-r"), QStringLiteral("-noreset")});
  if (!server_.waitForStarted(10000)) return;
  // A ceiling only a hung server reaches.
  QElapsedTimer clock;
  clock.start();
  QByteArray number;
  // The number may arrive in pieces, so only the newline marks it as complete: "9" and then "9\n"
  // must give ":99", not ":9".
  while (!number.endsWith('\n') && clock.elapsed() < 60000 && !server_.waitForFinished(0)) {
    server_.waitForReadyRead(kPollMs);
    number += server_.readAllStandardOutput();
  }
  if (number.endsWith('\n')) display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
}

TDesktopSession::~TDesktopSession() {
  // Release lets a program go on that a test left held; kill then needs no answer from it, even
  // with a dialog open.
  if (program_.state() != QProcess::NotRunning) {
    Release();
    program_.kill();
    program_.waitForFinished(5000);
  }
  if (server_.state() != QProcess::NotRunning) {
    server_.terminate();
    // The server first gets the chance to shut down by itself and is killed only after five
    // seconds.
    if (!server_.waitForFinished(5000)) server_.kill();
    server_.waitForFinished(5000);
  }
}

QString TDesktopSession::SettingsFile() const {
  return Path(QStringLiteral("config/Vorlan/Output/config.xml"));
}

void TDesktopSession::Start(const QStringList& arguments) {
  // The environment is handed over at each start, so SetEnvironment has an effect only before this
  // call. A failed start is not reported here: the window waits then find no running program and
  // return empty at once.
  program_.setProcessEnvironment(environment_);
  program_.start(testsupport::ProgramPath(QStringLiteral("reportgen")), arguments);
  program_.waitForStarted(10000);
}

void TDesktopSession::StartFor(const QString& contentIndex, const QString& description,
                               const QString& project) {
  Start({QStringLiteral("/desc"), description, QStringLiteral("/content"), contentIndex,
         QStringLiteral("/outputdir"), Path(QStringLiteral("out")),
         QStringLiteral("/projectfilename"), project});
}

QByteArray TDesktopSession::xdotool(const QStringList& arguments) {
  // Only the standard output is passed on, so a search without a match and a failed call look the
  // same to the callers: empty.
  const testsupport::TRunResult result =
      testsupport::Run(QStringLiteral("xdotool"), arguments, 60000, QString(), &environment_);
  return result.Stdout;
}

QString TDesktopSession::WaitForWindow(const QString& title, QSize size, int timeoutMs) {
  // Escaping makes the title literal, so the brackets in "Table (1)" match themselves, and the
  // anchors keep out longer titles that contain it.
  return WaitForWindowMatching(
      QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$'), size, timeoutMs);
}

QString TDesktopSession::WaitForWindowMatching(const QString& pattern, QSize size, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeoutMs && program_.state() == QProcess::Running) {
    const QList<QByteArray> windows =
        xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                 QStringLiteral("--name"), pattern})
            .split('\n');
    for (const QByteArray& window : windows) {
      if (window.trimmed().isEmpty()) continue;
      const QString id = QString::fromLatin1(window.trimmed());
      // The default size is invalid and accepts the first match. Otherwise a window with the right
      // title but another size is passed over and looked at again in the next round; one that
      // vanished since the search measures 0 x 0.
      if (!size.isValid() || Geometry(id).size() == size) return id;
    }
    // Also notices a program that has ended.
    program_.waitForFinished(kPollMs);
  }
  return {};
}

std::string TDesktopSession::Seen() {
  QString seen = QStringLiteral("visible windows:");
  for (const QByteArray& window :
       xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                QStringLiteral(".")})
           .split('\n')) {
    const QString id = QString::fromLatin1(window.trimmed());
    if (id.isEmpty()) continue;
    const QRect geometry = Geometry(id);
    seen += QStringLiteral("\n  \"%1\" %2 x %3")
                .arg(QString::fromUtf8(xdotool({QStringLiteral("getwindowname"), id}).trimmed()))
                .arg(geometry.width())
                .arg(geometry.height());
  }
  // What a window that never shows leaves to go by: the windows that exist
  // unmapped, and where the program waits.
  seen += QStringLiteral("\nall windows: ") +
          QString::fromLatin1(
              xdotool({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral(".")})
                  .simplified());
  // wchan names the kernel function a thread sleeps in; the loop below reads it for each thread of
  // the process.
  if (program_.state() == QProcess::Running) {
    const QString proc = QStringLiteral("/proc/%1/").arg(program_.processId());
    seen += QStringLiteral("\nprogram waits in ") +
            QString::fromLatin1(testsupport::ReadFile(proc + QStringLiteral("wchan"))) +
            QStringLiteral(", threads: ");
    for (const QString& thread :
         QDir(proc + QStringLiteral("task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      seen += QString::fromLatin1(testsupport::ReadFile(proc + QStringLiteral("task/") + thread +
                                                        QStringLiteral("/wchan"))) +
              QLatin1Char(' ');
  }
  // A wait of zero only lets QProcess notice an exit that has already happened, so that the state
  // printed below is current.
  server_.waitForFinished(0);
  seen +=
      QStringLiteral("\nX server on %1 ").arg(display_) +
      (server_.state() == QProcess::Running ? QStringLiteral("running") : QStringLiteral("ended")) +
      QStringLiteral(", its error output:\n") +
      QString::fromLocal8Bit(server_.readAllStandardError().right(2000));
  // Fetches error output still in the pipe. ProgramErrors below takes it away, so a later call
  // returns only what came after.
  program_.waitForReadyRead(0);
  seen += QStringLiteral("\nprogram ") +
          (program_.state() == QProcess::Running ? QStringLiteral("running")
                                                 : QStringLiteral("ended")) +
          QStringLiteral(", its error output:\n") + QString::fromLocal8Bit(ProgramErrors());
  return seen.toStdString();
}

// Picks four of the "KEY=value" lines: X=10, Y=20, WIDTH=408 and HEIGHT=376 give the rectangle
// (10, 20, 408, 376). Values that are not reported stay 0.
QRect TDesktopSession::Geometry(const QString& window) {
  int values[4] = {0, 0, 0, 0};
  const char* keys[4] = {"X=", "Y=", "WIDTH=", "HEIGHT="};
  for (const QByteArray& line :
       xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
           .split('\n'))
    for (int i = 0; i < 4; ++i)
      if (line.startsWith(keys[i]))
        values[i] = line.mid(static_cast<int>(qstrlen(keys[i]))).toInt();
  return {values[0], values[1], values[2], values[3]};
}

void TDesktopSession::Keys(const QString& window, const QStringList& keys) {
  // "--sync" waits until the focus has changed; without it the first key could reach the window
  // focused before. The focus is set once, so keys after one that opens a focused dialog go to
  // that dialog.
  xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
  for (const QString& key : keys)
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key});
}

void TDesktopSession::Type(const QString& window, const QString& text) {
  xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
  xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), text});
}

void TDesktopSession::Click(const QString& window, QPoint at) {
  // The position is read for each click, so a moved window is still hit: with its origin at (100,
  // 50), the point (10, 20) is clicked at (110, 70) on the screen.
  const QRect place = Geometry(window);
  xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
           QString::number(place.x() + at.x()), QString::number(place.y() + at.y()),
           QStringLiteral("click"), QStringLiteral("1")});
}

void TDesktopSession::Move(const QString& window, QPoint to) {
  xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), window, QString::number(to.x()),
           QString::number(to.y())});
}

void TDesktopSession::Hold() {
  // Without a running program processId() is 0, and kill() with 0 would stop the test's own
  // process group.
  if (program_.state() != QProcess::Running) return;
  const qint64 pid = program_.processId();
  ::kill(static_cast<pid_t>(pid), SIGSTOP);
  // The signal is only queued when kill() returns: the program is held once
  // every one of its threads is seen stopped ("T" after the name in stat).
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  // The thread list is read anew at each look, since threads may start or end before the stop
  // takes effect.
  const auto allStopped = [&tasks] {
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& thread : threads) {
      const QByteArray stat =
          testsupport::ReadFile(tasks.filePath(thread + QStringLiteral("/stat")));
      // The name stands in brackets and may itself contain blanks or brackets, so the last ")"
      // ends it: in "12 (a b) T" the state is two characters further on. A stat that could not be
      // read counts as not stopped.
      const qsizetype end = stat.lastIndexOf(')');
      if (end < 0 || stat.mid(end + 2, 1) != "T") return false;
    }
    return !threads.isEmpty();
  };
  QElapsedTimer clock;
  clock.start();
  while (!allStopped() && clock.elapsed() < 60000)
    QThread::msleep(1);
}

void TDesktopSession::Release() {
  if (program_.state() == QProcess::Running)
    ::kill(static_cast<pid_t>(program_.processId()), SIGCONT);
}

int TDesktopSession::WaitForExit(int timeoutMs) {
  // A timeout and a crash both give -1, since a crashed program has no meaningful exit code.
  if (!program_.waitForFinished(timeoutMs)) return -1;
  return program_.exitStatus() == QProcess::NormalExit ? program_.exitCode() : -1;
}

QByteArray TDesktopSession::ProgramErrors() {
  return program_.readAllStandardError();
}
