// Timed driver for reading the content directory (run by hand, Release build):
//
//   bench_content                  generates the inputs in a temporary
//                                  directory and runs every measurement in a
//                                  child process of its own
//   bench_content make-table F     a 1,000,000 x 8 table file, UTF-8 with mark
//   bench_content table F          loads F into TTableData with the GUI's hook
//   bench_content make-index D     D/content.xml naming 2,000 table files of 1 MB
//   bench_content index D/content.xml          reads the index with estimates
//   bench_content index-eager D/content.xml    decodes every chapter file whole,
//                                  for comparison with the lazy reader
//
// Each measurement prints its wall time and the process's peak resident size.

#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "content/TableData.h"
#include "content/VorTextFile.h"
#include "content/WorkControl.h"
#include "content/XMLParser.h"

namespace {

constexpr int kTableRows = 1000000;
// Written at kChapterFileSize each, these take 2,000 MiB of disk in the directory given to
// makeIndex.
constexpr int kIndexChapters = 2000;
constexpr qint64 kChapterFileSize = 1024 * 1024;

// A high-water mark: it never falls, so memory used earlier in the process still counts even after
// it is freed.
double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

double megabytes(qint64 bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// A short write counts as a failure, as does the -1 that write returns on an error.
bool writeAll(QFile& file, const QByteArray& bytes) {
  return file.write(bytes) == bytes.size();
}

// One row of numbers: a name, then seven values; about 100 bytes.
QByteArray tableRow(int row) {
  // Every tenth row starts with a two-byte UTF-8 letter instead of R, so the data holds more than
  // ASCII: row 10 is named É0000010, row 11 R0000011.
  QByteArray line =
      QByteArray::number(row).rightJustified(7, '0').prepend(row % 10 ? "R" : "\xC3\x89");
  for (int column = 1; column < 8; ++column)
    line += '\t' + QByteArray::number((row * 7919 + column * 104729) % 1000000 / 997.0, 'f', 6)
                       .rightJustified(12, ' ');
  return line + "\r\n";
}

// Returns a process exit code, 0 or 1, which main passes on and runAll tests.
int makeTable(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  // The byte order mark comes first, then eight headings to match the eight cells of tableRow. A
  // hex escape takes in every hex digit after it, so the character following each one here must
  // not be 0-9 or a-f.
  QByteArray block =
      "\xEF\xBB\xBF$ALIGN_LEFT$\tNode \xCF\x83'\t#x#\tE_ref\t\xCF\x86'\tc'\tk\tLast\r\n";
  for (int row = 0; row < kTableRows; ++row) {
    block += tableRow(row);
    // Writing in blocks of just over 1 MiB keeps the whole table out of memory; what is left after
    // the last row is written below the loop.
    if (block.size() > (1 << 20)) {
      if (!writeAll(file, block)) return 1;
      block.clear();
    }
  }
  return writeAll(file, block) ? 0 : 1;
}

int loadTable(const QString& path) {
  // As the desktop program installs it: pending events go through while the
  // table loads.
  TWorkControl work;
  // Needs the QCoreApplication that main creates first.
  work.SetProcessEventsHook([] { QCoreApplication::processEvents(); });
  const double before = peakMegabytes();
  QElapsedTimer timer;
  timer.start();
  TTableData table;
  TTableReading reading;
  reading.Work = &work;
  const bool loaded = table.LoadFromFile(path, reading);
  // Taken before the file size and the printout, so neither is part of the load time.
  const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
  const qint64 size = QFileInfo(path).size();
  std::printf(
      "table: %s, %.1f MiB, %d rows, %d columns, longest cell of column 1 \"%s\"\n"
      "table: %.3f s, %.1f MiB/s, peak resident %.1f MiB (%.2f x file size; %.1f MiB before "
      "loading)\n",
      loaded ? "loaded" : "NOT LOADED", megabytes(size), table.RowCount(), table.ColumnCount(),
      qPrintable(table.LongestCell(1)), seconds, megabytes(size) / seconds, peakMegabytes(),
      peakMegabytes() / megabytes(size), before);
  // A failed load still prints its figures, marked NOT LOADED, and then fails the run through the
  // exit code.
  return loaded ? 0 : 1;
}

int makeIndex(const QString& dir) {
  QDir().mkpath(dir + "/tables");
  QByteArray table = "\xEF\xBB\xBF";
  for (int row = 0; table.size() < kChapterFileSize; ++row)
    table += tableRow(row);
  // The loop overshoots by part of a row, and this cuts the text to exactly 1 MiB. That leaves
  // 10,371 whole rows and a last one that breaks off in its fifth value, without a line end.
  table.truncate(kChapterFileSize);
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Report>\n";
  for (int i = 0; i < kIndexChapters; ++i) {
    // The same relative name goes into the File element and, below dir, to disk, so the index and
    // its tables can be moved together.
    const QByteArray name = "tables/t" + QByteArray::number(i) + ".txt";
    QFile file(dir + "/" + name);
    if (!file.open(QIODevice::WriteOnly) || !writeAll(file, table)) return 1;
    xml += "  <Chapter>\n    <Number>" + QByteArray::number(i + 1) +
           "</Number>\n    <Description>#Results $(" + QByteArray::number(i) +
           "-1)$</Description>\n    <File>" + name + "</File>\n  </Chapter>\n";
  }
  xml += "</Report>\n";
  QFile index(dir + "/content.xml");
  return index.open(QIODevice::WriteOnly) && writeAll(index, xml) ? 0 : 1;
}

int readIndex(const QString& path) {
  QElapsedTimer timer;
  timer.start();
  TXMLParser parser;
  // Only building the parser and this call are timed; the estimates are added up after the clock
  // is read.
  parser.ReadIndex(path, etRTF);
  const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
  double size = 0;
  qint64 rows = 0;
  for (const auto& chapter : parser.Chapters()) {
    size += chapter->SizeEstimate();
    rows += chapter->RowEstimate();
  }
  std::printf("index: %d chapters, %lld estimated rows, %.0f estimated bytes\n",
              parser.Chapters().Count(), static_cast<long long>(rows), size);
  std::printf("index: %.3f s, peak resident %.1f MiB\n", seconds, peakMegabytes());
  return 0;
}

int readIndexEagerly(const QString& path) {
  TXMLParser parser;
  // Reading the index stays outside the timer, which covers opening and decoding the chapter files
  // alone.
  parser.ReadIndex(path, etRTF);
  QElapsedTimer timer;
  timer.start();
  qint64 lines = 0;
  for (const auto& chapter : parser.Chapters()) {
    TVorTextFile reader(chapter->FileName());
    reader.Open();
    while (!reader.Eof()) {
      // The text is dropped and only the lines are counted.
      reader.ReadLnView();
      ++lines;
    }
  }
  std::printf("decoding every chapter file whole: %.3f s (%lld lines)\n",
              static_cast<double>(timer.nsecsElapsed()) / 1e9, static_cast<long long>(lines));
  return 0;
}

int runChild(const QString& mode, const QString& argument) {
  QProcess child;
  // The child's figures go straight to this process's own output.
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.start(QCoreApplication::applicationFilePath(), {mode, argument});
  // Waits without a time limit; false here also covers a child that could not be started.
  if (!child.waitForFinished(-1)) return 1;
  return child.exitCode();
}

int runAll() {
  // Removes the generated files on every return, which is safe for the children because runChild
  // waits for each to end.
  QTemporaryDir dir;
  if (!dir.isValid()) return 1;
  const QString table = dir.filePath("table.txt");
  const QString index = dir.filePath("index");
  std::printf("generating inputs in %s ...\n", qPrintable(dir.path()));
  // The children write to the same output, so text still buffered here could otherwise appear
  // after theirs.
  std::fflush(stdout);
  if (makeTable(table) != 0 || makeIndex(index) != 0) return 1;
  // Exit codes are added up, so one failed measurement does not stop the next, and 0 means that
  // all succeeded.
  int failures = runChild("table", table);
  failures += runChild("index", index + "/content.xml");
  failures += runChild("index-eager", index + "/content.xml");
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) return runAll();
  if (args.size() != 2) {
    std::fprintf(stderr,
                 "usage: bench_content [make-table|table|make-index|index|index-eager] PATH\n");
    return 2;
  }
  try {
    if (args[0] == "make-table") return makeTable(args[1]);
    if (args[0] == "table") return loadTable(args[1]);
    if (args[0] == "make-index") return makeIndex(args[1]);
    if (args[0] == "index") return readIndex(args[1]);
    if (args[0] == "index-eager") return readIndexEagerly(args[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  // An unknown mode ends here, with the same code as a wrong number of arguments.
  return 2;
}
