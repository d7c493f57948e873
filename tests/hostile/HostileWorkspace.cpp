/*
 * Builds a throwaway directory tree for one test, runs reportgen-batch inside it and checks what
 * the run left behind. The constructor lays out the folders, a few files that must survive and the
 * output folder; Write and WriteIndex then fill the content directory. Batch starts the program,
 * while RunGuarded wraps it: it puts an earlier report in place, takes a snapshot, runs, and
 * compares with a second snapshot. The Expect functions judge the exit code and the messages
 * afterwards. Batch passes --remove-content, so content must be written again after a success
 * before the next run.
 */
#include "hostile/HostileWorkspace.h"

#include <sys/stat.h>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <algorithm>
#include <stdexcept>

#include "common/TestSupport.h"

namespace {

// Batch passes this as --name and ReportPath builds the expected path from it, so the two agree.
const QString kName = QStringLiteral("Hostile");

// Sums up one entry as text, so that two snapshots compare as plain strings. lstat describes a
// link itself, not what it leads to.
QString describe(const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return QStringLiteral("gone");
  // A directory changes when the report appears beside its entries; the
  // entries themselves are listed on their own.
  if (S_ISDIR(info.st_mode)) return QStringLiteral("directory, mode %1").arg(info.st_mode, 0, 8);
  // The mode holds the file type as well as the permissions: a plain file with 0644 reads "mode
  // 100644", so swapping it for a link shows. The time, down to nanoseconds, tells of a rewrite
  // with the same bytes.
  QString text = QStringLiteral("mode %1 size %2 changed %3.%4")
                     .arg(info.st_mode, 0, 8)
                     .arg(info.st_size)
                     .arg(info.st_mtim.tv_sec)
                     .arg(info.st_mtim.tv_nsec);
  if (S_ISLNK(info.st_mode)) text += QStringLiteral(" -> ") + QFile::symLinkTarget(path);
  // Only regular files are opened, as opening a FIFO to read would wait for a writer. From 16 MiB
  // (1 << 24) on, mode, size and time must do without a hash.
  if (S_ISREG(info.st_mode) && info.st_size < (1 << 24)) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
      text += QStringLiteral(" sha1 ") +
              QString::fromLatin1(
                  QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
  }
  return text;
}

}  // namespace

THostileWorkspace::THostileWorkspace() {
  if (!root_.isValid()) throw std::runtime_error("cannot make a temporary folder");
  for (const char* folder :
       {"home", "config", "sentinel/deep", "content/tables", "content/pictures", "out"})
    QDir().mkpath(Path(QString::fromLatin1(folder)));
  // The word "never" is what a test searches a report for, to learn whether this file was read
  // through a link; keep it out of other tables.
  Write(QStringLiteral("sentinel/secret.txt"), "Secret\tValue\r\nnever\t1\r\n");
  Write(QStringLiteral("sentinel/deep/keep.txt"), "keep me");
  Write(QStringLiteral("home/.profile"), "# the user's own file");
  Write(QStringLiteral("out/unrelated.txt"), "not the report");
  if (!QFileInfo(testsupport::ProgramPath(QStringLiteral("reportgen-batch"))).isExecutable())
    throw std::runtime_error("build reportgen-batch first");
}

QString THostileWorkspace::Path(const QString& relative) const {
  return root_.filePath(relative);
}

void THostileWorkspace::Write(const QString& relative, const QByteArray& data) const {
  testsupport::WriteFile(Path(relative), data);
}

// Numbers the chapters from 1 in the order given. Titles and file names go into the XML unescaped,
// so a "<" or "&" in them would be read as markup.
void THostileWorkspace::WriteIndex(const std::vector<std::pair<QString, QString>>& chapters,
                                   const QString& indexFile) const {
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Report>\n";
  // Only a guess to spare reallocations: 120 chapters reserve 14,464 bytes, and longer names still
  // fit because the array grows.
  xml.reserve(static_cast<qsizetype>(chapters.size()) * 120 + 64);
  int number = 0;
  for (const auto& [title, file] : chapters)
    xml += "<Chapter><Number>" + QByteArray::number(++number) + "</Number><Description>" +
           title.toUtf8() + "</Description><File>" + file.toUtf8() + "</File></Chapter>\n";
  xml += "</Report>\n";
  testsupport::WriteFile(indexFile.isEmpty() ? IndexFile() : indexFile, xml);
}

void THostileWorkspace::MakeFifo(const QString& relative) const {
  QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
  if (::mkfifo(QFile::encodeName(Path(relative)).constData(), 0600) != 0)
    throw std::runtime_error("cannot make a FIFO");
}

// An HTML report is a folder without a suffix, the others are single files: "out/Hostile" against
// "out/Hostile.pdf".
QString THostileWorkspace::ReportPath(const QString& format, const QString& outputDir) const {
  const QString dir = outputDir.isEmpty() ? Path(QStringLiteral("out")) : outputDir;
  return dir + QLatin1Char('/') + kName +
         (format == QLatin1String("html") ? QString() : QLatin1Char('.') + format);
}

// The keys are paths relative to the report; a report that is a single file has the empty key.
// EarlierReport uses the same keys, so the two maps compare directly.
std::map<QString, QByteArray> THostileWorkspace::EarlierReportAsPlaced(
    const QString& format) const {
  if (format == QLatin1String("html"))
    return {{QStringLiteral("index.html"), "<html><body>earlier report</body></html>\r\n"},
            {QStringLiteral("content/index2.html"), "<html><body>earlier page</body></html>\r\n"},
            {QStringLiteral("content/style.css"), "body { color: black }\r\n"}};
  if (format == QLatin1String("pdf"))
    return {{QString(), "%PDF-1.4\n% an earlier report\n%%EOF\n"}};
  // DOCX ends up here too: the bytes serve for comparison, whatever the format.
  return {{QString(), "{\\rtf1\\ansi an earlier report\\par}\n"}};
}

void THostileWorkspace::PlaceEarlierReport(const QString& format, const QString& outputDir) const {
  const QString report = ReportPath(format, outputDir);
  for (const auto& [relative, data] : EarlierReportAsPlaced(format))
    testsupport::WriteFile(relative.isEmpty() ? report : report + QLatin1Char('/') + relative,
                           data);
}

// Reads what stands at the report's path now. Where nothing is there the map is empty, which
// RunGuarded takes as the sign to place a report.
std::map<QString, QByteArray> THostileWorkspace::EarlierReport(const QString& format,
                                                               const QString& outputDir) const {
  const QString report = ReportPath(format, outputDir);
  std::map<QString, QByteArray> files;
  if (format != QLatin1String("html")) {
    if (QFileInfo(report).isFile()) files[QString()] = testsupport::ReadFile(report);
    return files;
  }
  QDirIterator it(report, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files[QDir(report).relativeFilePath(path)] = testsupport::ReadFile(path);
  }
  return files;
}

// The extra arguments come last, after the fixed ones, so a test can add --keep-content behind
// --remove-content.
THostileWorkspace::TRun THostileWorkspace::Batch(const QStringList& extra, const QString& indexFile,
                                                 const QString& outputDir, int timeoutMs) const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The program's home and settings lie inside the tree, so a run neither depends on the real
  // user's nor escapes the snapshot.
  environment.insert(QStringLiteral("HOME"), Path(QStringLiteral("home")));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
  const QStringList arguments{QStringLiteral("--content"),
                              indexFile.isEmpty() ? IndexFile() : indexFile,
                              QStringLiteral("--output-dir"),
                              outputDir.isEmpty() ? Path(QStringLiteral("out")) : outputDir,
                              QStringLiteral("--name"),
                              kName,
                              QStringLiteral("--if-exists"),
                              QStringLiteral("overwrite"),
                              QStringLiteral("--remove-content"),
                              QStringLiteral("--quiet")};
  return testsupport::Run(testsupport::ProgramPath(QStringLiteral("reportgen-batch")),
                          arguments + extra, timeoutMs, root_.path(), &environment);
}

// Leaves out the content directory and the reports in "out", which a run may change. A report in
// another output directory is left out only if it lies below the content or is listed in
// alsoSkipped. A temporary file left in "out" does show up.
std::map<QString, QString> THostileWorkspace::SnapshotOutside(
    const QStringList& alsoSkipped) const {
  const QDir root(root_.path());
  QStringList skipped = alsoSkipped;
  skipped << QStringLiteral("content");
  for (const char* format : {"rtf", "pdf", "html", "docx"})
    skipped << root.relativeFilePath(ReportPath(QString::fromLatin1(format)));
  std::map<QString, QString> entries;
  QDirIterator it(root_.path(),
                  QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString relative = root.relativeFilePath(it.next());
    // The added slash keeps the match to whole names: "out/Hostile" covers
    // "out/Hostile/index.html" but not "out/Hostile2".
    const bool skip = std::any_of(skipped.cbegin(), skipped.cend(), [&](const QString& s) {
      return relative == s || relative.startsWith(s + QLatin1Char('/'));
    });
    if (!skip) entries[relative] = describe(it.filePath());
  }
  return entries;
}

void ExpectFailureNaming(const THostileWorkspace::TRun& run, int exitCode, const QString& file) {
  EXPECT_EQ(run.ExitCode, exitCode) << run.Stderr.toStdString();
  EXPECT_TRUE(run.Stdout.isEmpty())
      << "a failed report is never offered: " << run.Stdout.toStdString();
  const QStringList lines =
      QString::fromUtf8(run.Stderr).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Exactly one message is wanted; stopping here also keeps lines[0] from being read when there is
  // none. The assertion leaves this function only, and the calling test goes on.
  ASSERT_EQ(lines.size(), 1) << run.Stderr.toStdString();
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("reportgen-batch: "))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains(file))
      << lines[0].toStdString() << "\nshould name " << file.toStdString();
}

// A warning counts as a failure here, since stderr must be empty.
void ExpectSuccess(const THostileWorkspace::TRun& run) {
  EXPECT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
  EXPECT_TRUE(run.Stderr.isEmpty()) << run.Stderr.toStdString();
}

// Wants one warning for each entry of files, in the same order.
void ExpectSuccessWarningOf(const THostileWorkspace::TRun& run, const QStringList& files) {
  EXPECT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
  const QStringList lines =
      QString::fromUtf8(run.Stderr).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), files.size()) << run.Stderr.toStdString();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(lines[i].startsWith(QStringLiteral("reportgen-batch: warning: ")))
        << lines[i].toStdString();
    EXPECT_TRUE(lines[i].contains(files[i]))
        << lines[i].toStdString() << "\nshould name " << files[i].toStdString();
  }
}

namespace {

// Two passes: the first finds what was removed or changed, the second what only the later snapshot
// has.
QString differences(const std::map<QString, QString>& before,
                    const std::map<QString, QString>& after) {
  QString text;
  for (const auto& [path, entry] : before) {
    const auto found = after.find(path);
    if (found == after.end())
      text += QStringLiteral("removed: %1\n").arg(path);
    else if (found->second != entry)
      text += QStringLiteral("changed: %1 (%2 -> %3)\n").arg(path, entry, found->second);
  }
  for (const auto& [path, entry] : after)
    if (!before.count(path)) text += QStringLiteral("added: %1 (%2)\n").arg(path, entry);
  return text;
}

}  // namespace

// An earlier report is placed only where none stands, so one left by a previous run stays.
THostileWorkspace::TRun RunGuarded(const THostileWorkspace& w, const QString& format,
                                   const QStringList& extra, const QString& indexFile,
                                   const QString& outputDir) {
  if (w.EarlierReport(format, outputDir).empty()) w.PlaceEarlierReport(format, outputDir);
  const std::map<QString, QString> before = w.SnapshotOutside();
  const THostileWorkspace::TRun run =
      w.Batch(QStringList{QStringLiteral("--format"), format} + extra, indexFile, outputDir);
  const std::map<QString, QString> after = w.SnapshotOutside();
  EXPECT_TRUE(after == before) << "touched outside the content directory:\n"
                               << differences(before, after).toStdString();
  // The comparison is with the bytes as placed, so a failing run must not follow a successful one
  // of the same format in the same workspace.
  if (run.ExitCode != 0) {
    EXPECT_TRUE(w.EarlierReport(format, outputDir) == w.EarlierReportAsPlaced(format))
        << "the failed run changed the earlier report";
  }
  return run;
}
