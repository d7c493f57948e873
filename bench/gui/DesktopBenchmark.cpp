// Speed of the desktop program as its user feels it, on an X server (run it
// through bench/gui/run.sh, which starts Xvfb):
//   1. how soon the main window is on screen for a content index of 2,000
//      chapters (the real reportgen, started as the host starts it);
//   2. how often the progress window repaints while a table of 1,000,000
//      rows is read and drawn, and how soon Cancel ends the run (the windows
//      in this process, the run as "Generate" starts it);
//   3. how soon Cancel ends the real reportgen, and how long its whole run
//      takes beside reportgen-batch making the same report.
// Figures only; nothing is checked.
//
//   bench_desktop [--rows N] [--chapters N] [--repeat N] [--skip-full-run]

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

#include "gui/BusyBox.h"
#include "gui/FormMain.h"
#include "gui/MessageDialogs.h"
#include "session/CommandLine.h"
#include "session/ReportSession.h"
#include "settings/CfgFile.h"
#include "settings/Models.h"
#include "sharelib/translate/LanguageStore.h"

namespace {

QString program(const char* name) {
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// A content directory: chapters of tables, the first one rows long when
// bigRows is given.
QString makeContent(const QString& folder, int chapters, int bigRows) {
  QDir().mkpath(folder + QStringLiteral("/tables"));
  QByteArray index = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Report>\n";
  for (int c = 0; c < chapters; ++c) {
    const int rows = c == 0 && bigRows > 0 ? bigRows : 30;
    QByteArray table = "Node\tX [m]\tY [m]\tPore pressure [kPa]\tHead [m]\tGradient\r\n";
    table.reserve(rows * 40);
    for (int r = 1; r <= rows; ++r)
      table += QByteArray::number(r) + '\t' + QByteArray::number(r * 0.5, 'f', 2) + '\t' +
               QByteArray::number(r * 0.25, 'f', 2) + '\t' +
               QByteArray::number((r % 997) * 1.5, 'f', 1) + '\t' +
               QByteArray::number(100 + r % 13) + '\t' + QByteArray::number((r % 7) * 0.01) +
               "\r\n";
    const QByteArray file = "tables/t" + QByteArray::number(c) + ".txt";
    QFile out(folder + QLatin1Char('/') + QString::fromLatin1(file));
    out.open(QIODevice::WriteOnly);
    out.write(table);
    index += "<Chapter><Number>" + QByteArray::number(c + 1) +
             "</Number><Description>Pore pressures of section " + QByteArray::number(c + 1) +
             "</Description><File>" + file + "</File></Chapter>\n";
  }
  index += "</Report>\n";
  QFile out(folder + QStringLiteral("/content.xml"));
  out.open(QIODevice::WriteOnly);
  out.write(index);
  return out.fileName();
}

// The settings of every run: a PDF report.
void writePdfSettings(const QString& configHome) {
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
  TReportSession session(96);
  session.ReportModel.ExportType = etPDF;
  TCfgFile().Save(session.ReportModel, session.StandardPageSizes);
  WriteStoredLanguage(LanguageStoreFileIn(configHome),
                      QCoreApplication::applicationDirPath() + QLatin1Char('/'),
                      QStringLiteral("en"));
}

class TDesktop {
 public:
  explicit TDesktop(const QString& configHome) {
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  }
  ~TDesktop() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished();
    }
  }
  void start(const QString& index, const QString& out) {
    process_.setProcessEnvironment(environment_);
    process_.start(program("reportgen"),
                   {QStringLiteral("/desc"), QStringLiteral("Bench"), QStringLiteral("/content"),
                    index, QStringLiteral("/outputdir"), out, QStringLiteral("/projectfilename"),
                    QStringLiteral("Bench")});
    process_.waitForStarted();
  }
  QString xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished();
    return QString::fromLatin1(tool.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
  }
  QString waitForWindow(const QString& title, int timeoutMs = 600000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs && process_.state() == QProcess::Running) {
      const QString id = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                  QStringLiteral("--name"), QLatin1Char('^') + title + '$'});
      if (!id.isEmpty()) return id;
      QThread::msleep(5);
    }
    return {};
  }
  void keys(const QString& window, const QStringList& keys) {
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    for (const QString& key : keys)
      xdotool({QStringLiteral("key"), key});
  }
  void clickAt(const QString& window, int x, int y) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"),
               {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    tool.waitForFinished();
    int left = 0, top = 0;
    for (const QByteArray& line : tool.readAllStandardOutput().split('\n')) {
      if (line.startsWith("X=")) left = line.mid(2).toInt();
      if (line.startsWith("Y=")) top = line.mid(2).toInt();
    }
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(left + x),
             QString::number(top + y), QStringLiteral("click"), QStringLiteral("1")});
  }
  bool waitForExit(int timeoutMs = 600000) { return process_.waitForFinished(timeoutMs); }

 private:
  QProcess process_;
  QProcessEnvironment environment_;
};

// 1. From the start of the process to its main window on screen.
void measureStart(const QString& work, const QString& configHome, int chapters, int repeat) {
  for (const int count : {0, chapters}) {
    const QString index =
        makeContent(work + QStringLiteral("/start%1").arg(count), std::max(count, 0), 0);
    if (count == 0) QFile(index).open(QIODevice::WriteOnly);  // an index without chapters
    std::vector<double> times;
    for (int i = 0; i < repeat; ++i) {
      TDesktop desktop(configHome);
      QElapsedTimer clock;
      clock.start();
      desktop.start(index, work);
      const QString window = desktop.waitForWindow(QStringLiteral("VORLAN Report generator"));
      times.push_back(clock.nsecsElapsed() / 1e6);
      desktop.keys(window, {QStringLiteral("Escape")});
      desktop.waitForExit();
    }
    std::printf(
        "main window on screen, %5d chapters: median %6.0f ms, slowest %6.0f ms (%d runs)\n", count,
        median(times), *std::max_element(times.begin(), times.end()), repeat);
  }
}

// 2. The windows in this process: repaints of the progress window while the
// big table is read and drawn, and Cancel.
void measureRepaint(const QString& index, const QString& out, int cancelAfterMs) {
  TReportSession session(96);
  InstallMessageDialogs();
  ParseCommandLine({QStringLiteral("bench"), QStringLiteral("/desc"), QStringLiteral("Bench"),
                    QStringLiteral("/content"), index, QStringLiteral("/outputdir"), out,
                    QStringLiteral("/projectfilename"), QStringLiteral("Repaint")},
                   session.ReportModel);
  TFrmMain form(session);
  TBusyBox& BusyBox = form.BusyBox;
  form.show();
  QElapsedTimer clock;
  std::vector<qint64> paints;
  qint64 clicked = -1;
  // Something to repaint, as a window moved over the box would ask for; a
  // paint happens only where the run lets events through.
  QTimer damage;
  damage.setInterval(10);
  QObject::connect(&damage, &QTimer::timeout, [&] {
    // A run that ended before Cancel offers its report: no.
    if (auto* offer = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
      offer->button(QMessageBox::No)->click();
    if (!BusyBox) return;
    if (!BusyBox->property("watched").toBool()) {
      BusyBox->setProperty("watched", true);
      struct TPaintCounter : QObject {
        std::function<void()> Seen;
        bool eventFilter(QObject*, QEvent* event) override {
          if (event->type() == QEvent::Paint) Seen();
          return false;
        }
      };
      auto* counter = new TPaintCounter;
      counter->setParent(BusyBox.Box());
      counter->Seen = [&] { paints.push_back(clock.elapsed()); };
      BusyBox->installEventFilter(counter);
    }
    BusyBox->update();
    if (clicked < 0 && clock.elapsed() >= cancelAfterMs) {
      clicked = clock.elapsed();
      BusyBox->btnClickable->click();
    }
  });
  QApplication::setQuitOnLastWindowClosed(false);
  clock.start();
  damage.start();
  form.btnOK->click();
  while (form.isVisible() || session.GeneratorThread.RenderEngine())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  const qint64 ended = clock.elapsed();
  damage.stop();

  qint64 longestGap = 0;
  qint64 longestGapAt = 0;
  for (std::size_t i = 1; i < paints.size(); ++i)
    if (paints[i] - paints[i - 1] > longestGap) {
      longestGap = paints[i] - paints[i - 1];
      longestGapAt = paints[i - 1];
    }
  // Whole seconds from the first repaint of the box to Cancel (or the end).
  const qint64 first = paints.empty() ? 0 : paints.front();
  const qint64 last = clicked < 0 ? ended : clicked;
  int fewestPerSecond = -1;
  for (qint64 from = first; from + 1000 <= last; from += 1000) {
    const int count = static_cast<int>(std::count_if(
        paints.begin(), paints.end(), [from](qint64 t) { return t >= from && t < from + 1000; }));
    fewestPerSecond = fewestPerSecond < 0 ? count : std::min(fewestPerSecond, count);
  }
  std::printf(
      "progress window for %lld ms: %zu repaints, fewest in a second %d, longest gap %lld ms "
      "(at %lld ms)",
      static_cast<long long>(last - first), paints.size(), fewestPerSecond,
      static_cast<long long>(longestGap), static_cast<long long>(longestGapAt));
  if (clicked < 0)
    std::printf("; the run ended after %lld ms, without Cancel\n", static_cast<long long>(ended));
  else
    std::printf("; Cancel after %d ms ended the run in %lld ms\n", cancelAfterMs,
                static_cast<long long>(ended - clicked));
}

// 3a. Cancel in the real program: from the click to the windows gone and to
// the end of the process (which writes the report of the chapters so far).
void measureCancel(const QString& master, const QString& work, const QString& configHome,
                   int cancelAfterMs) {
  const QString content = work + QStringLiteral("/cancel");
  QDir(content).removeRecursively();
  QDir(work + QStringLiteral("/out")).removeRecursively();
  QDir().mkpath(work + QStringLiteral("/out"));
  QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), master, content});
  TDesktop desktop(configHome);
  // The pointer comes to the button from elsewhere, as a hand moves it: X
  // loses a click on a window that appeared under a pointer at rest.
  desktop.xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("1"),
                   QStringLiteral("1")});
  desktop.start(content + QStringLiteral("/content.xml"), work + QStringLiteral("/out"));
  const QString window = desktop.waitForWindow(QStringLiteral("VORLAN Report generator"));
  desktop.keys(window, {QStringLiteral("alt+g")});
  const QString box = desktop.waitForWindow(QStringLiteral("Please wait..."));
  QThread::msleep(static_cast<unsigned long>(cancelAfterMs));
  QElapsedTimer clock;
  clock.start();
  desktop.clickAt(box, 273 + 50, 92 + 12);
  qint64 hidden = -1;
  while (!desktop.waitForExit(5)) {
    if (hidden < 0 && desktop
                          .xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--name"), QStringLiteral("^Please wait")})
                          .isEmpty())
      hidden = clock.elapsed();
    if (clock.elapsed() > 60000) {
      std::printf("reportgen, Cancel %5d ms into the run: no end within a minute\n", cancelAfterMs);
      return;
    }
  }
  std::printf(
      "reportgen, Cancel %5d ms into the run: windows gone after %lld ms, the program ended "
      "%lld ms after the click\n",
      cancelAfterMs, static_cast<long long>(hidden < 0 ? clock.elapsed() : hidden),
      static_cast<long long>(clock.elapsed()));
}

// 3b. The whole run in the real program beside reportgen-batch.
void measureFullRun(const QString& master, const QString& work, const QString& configHome,
                    int repeat) {
  std::vector<double> desktopTimes, batchTimes;
  for (int i = 0; i < repeat; ++i) {
    const QString content = work + QStringLiteral("/full");
    QDir(content).removeRecursively();
    QDir(work + QStringLiteral("/out")).removeRecursively();
    QDir().mkpath(work + QStringLiteral("/out"));
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), master, content});
    TDesktop desktop(configHome);
    desktop.start(content + QStringLiteral("/content.xml"), work + QStringLiteral("/out"));
    const QString window = desktop.waitForWindow(QStringLiteral("VORLAN Report generator"));
    QElapsedTimer clock;
    clock.start();
    desktop.keys(window, {QStringLiteral("alt+g")});
    const QString offer = desktop.waitForWindow(QStringLiteral("Confirmation"));
    desktopTimes.push_back(clock.nsecsElapsed() / 1e9);
    desktop.keys(offer, {QStringLiteral("alt+n")});
    desktop.waitForExit();

    QDir(work + QStringLiteral("/out")).removeRecursively();
    QDir().mkpath(work + QStringLiteral("/out"));
    QProcess batch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    batch.setProcessEnvironment(environment);
    clock.restart();
    batch.start(program("reportgen-batch"),
                {QStringLiteral("--content"), master + QStringLiteral("/content.xml"),
                 QStringLiteral("--output-dir"), work + QStringLiteral("/out"),
                 QStringLiteral("--name"), QStringLiteral("Bench"), QStringLiteral("--format"),
                 QStringLiteral("pdf"), QStringLiteral("--quiet")});
    batch.waitForFinished(-1);
    batchTimes.push_back(clock.nsecsElapsed() / 1e9);
  }
  const double d = median(desktopTimes), b = median(batchTimes);
  std::printf(
      "whole run: reportgen %.2f s (Generate to the offer), reportgen-batch %.2f s: %+.1f %%\n", d,
      b, (d / b - 1) * 100);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  int rows = 1000000, chapters = 2000, repeat = 5;
  bool fullRun = true;
  const QStringList arguments = QCoreApplication::arguments();
  for (int i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("--rows") && i + 1 < arguments.size())
      rows = arguments[++i].toInt();
    else if (arguments[i] == QLatin1String("--chapters") && i + 1 < arguments.size())
      chapters = arguments[++i].toInt();
    else if (arguments[i] == QLatin1String("--repeat") && i + 1 < arguments.size())
      repeat = arguments[++i].toInt();
    else if (arguments[i] == QLatin1String("--skip-full-run"))
      fullRun = false;
  }
  QTemporaryDir work;
  const QString configHome = work.filePath(QStringLiteral("config"));
  writePdfSettings(configHome);

  measureStart(work.path(), configHome, chapters, repeat);

  const QString master = work.filePath(QStringLiteral("big"));
  makeContent(master, 2, rows);
  std::printf("table of %d rows x 6 columns, then one of 30 rows, PDF\n", rows);
  // Cancel while the table is read, while it is drawn, and never (the
  // whole run, for the longest time without a repaint).
  for (const int after : {500, 5000, std::numeric_limits<int>::max()}) {
    const QString copy = work.filePath(QStringLiteral("repaint"));
    QDir(copy).removeRecursively();
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), master, copy});
    QDir(work.filePath(QStringLiteral("out"))).removeRecursively();
    QDir().mkpath(work.filePath(QStringLiteral("out")));
    measureRepaint(copy + QStringLiteral("/content.xml"), work.filePath(QStringLiteral("out")),
                   after);
  }
  for (const int after : {500, 5000})
    measureCancel(master, work.path(), configHome, after);
  if (fullRun) measureFullRun(master, work.path(), configHome, std::max(1, repeat / 2));
  return 0;
}
