// Hostile places: links that lead out of the content directory, a content
// directory that is the home directory, an output directory inside the
// content directory, one that cannot be written and one on a full disk.

#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <map>

#include "common/TestSupport.h"
#include "hostile/HostileFiles.h"
#include "hostile/HostileWorkspace.h"

namespace {

bool runs(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

// Makes a folder unwritable for the test's life: immutable when the file
// system allows it (root ignores permissions), else without write permission.
class TReadOnlyFolder {
 public:
  explicit TReadOnlyFolder(QString path) : path_(std::move(path)) {
    if (::geteuid() == 0) {
      immutable_ = runs(QStringLiteral("chattr"), {QStringLiteral("+i"), path_});
      Works = immutable_;
    } else {
      Works = QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
  }
  ~TReadOnlyFolder() {
    if (immutable_)
      runs(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
    else
      QFile::setPermissions(
          path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  bool Works = false;

 private:
  QString path_;
  bool immutable_ = false;
};

// A file system of 1 MB mounted on a folder for the test's life.
class TSmallDisk {
 public:
  explicit TSmallDisk(QString path, const QString& size = QStringLiteral("1m"))
      : path_(std::move(path)) {
    Works = runs(QStringLiteral("mount"),
                 {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                  QStringLiteral("size=") + size, QStringLiteral("tmpfs"), path_});
  }
  ~TSmallDisk() {
    if (Works) runs(QStringLiteral("umount"), {QStringLiteral("-l"), path_});
  }
  bool Works = false;

 private:
  QString path_;
};

TEST(HostilePlaces, LinksOutOfTheContentDirectoryAreNeitherReadNorCleanedUp) {
  THostileWorkspace w;
  ASSERT_TRUE(QFile::link(w.Path(QStringLiteral("sentinel/secret.txt")),
                          w.Path(QStringLiteral("content/tables/link.txt"))));
  ASSERT_TRUE(
      QFile::link(w.Path(QStringLiteral("sentinel")), w.Path(QStringLiteral("content/outside"))));
  w.Write(QStringLiteral("content/tables/own.txt"), hostilefiles::Table(2));
  w.WriteIndex({{QStringLiteral("Own"), QStringLiteral("tables/own.txt")},
                {QStringLiteral("Linked file"), QStringLiteral("tables/link.txt")},
                {QStringLiteral("Linked folder"), QStringLiteral("outside/secret.txt")},
                {QStringLiteral("Climbing"), QStringLiteral("../sentinel/secret.txt")}});
  // The run removes the content directory, links and all, but nothing they
  // lead to (RunGuarded compares the sentinel tree).
  const THostileWorkspace::TRun run = RunGuarded(w, QStringLiteral("rtf"));
  // Each chapter whose file leads out is named.
  ExpectSuccessWarningOf(run, {QStringLiteral("\"tables/link.txt\" lies outside"),
                               QStringLiteral("\"outside/secret.txt\" lies outside"),
                               QStringLiteral("\"../sentinel/secret.txt\" lies outside")});
  const QByteArray rtf = testsupport::ReadFile(w.ReportPath(QStringLiteral("rtf")));
  EXPECT_TRUE(rtf.contains("Linked folder")) << "the chapter stays, as one without a table";
  EXPECT_FALSE(rtf.contains("never")) << "a row of the file outside reached the report";
  EXPECT_FALSE(QFileInfo::exists(w.ContentDir()));
}

// A picture outside the content directory is told and left out, as a table
// there is: the report goes on with the chapter's title, in every format.
TEST(HostilePlaces, APictureOutsideTheContentDirectoryIsLeftOutAndTold) {
  for (const QString& format :
       {QStringLiteral("pdf"), QStringLiteral("rtf"), QStringLiteral("html")}) {
    SCOPED_TRACE(format.toStdString());
    THostileWorkspace w;
    w.Write(QStringLiteral("sentinel/plot.png"),
            testsupport::ReadFile(testsupport::DataPath("docengine/dot.png")));
    w.Write(QStringLiteral("content/tables/own.txt"), hostilefiles::Table(2));
    w.WriteIndex({{QStringLiteral("Outside plot"), QStringLiteral("../sentinel/plot.png")},
                  {QStringLiteral("Own"), QStringLiteral("tables/own.txt")}});
    const THostileWorkspace::TRun run = RunGuarded(w, format);
    ExpectSuccessWarningOf(run, {QStringLiteral("\"../sentinel/plot.png\" lies outside")});
  }
}

TEST(HostilePlaces, AContentIndexInTheHomeDirectoryLeavesTheHomeDirectoryAlone) {
  THostileWorkspace w;
  const QString index = w.Path(QStringLiteral("home/content.xml"));
  w.Write(QStringLiteral("home/tables/t.txt"), hostilefiles::Table(2));
  w.WriteIndex({{QStringLiteral("Table"), QStringLiteral("tables/t.txt")}}, index);
  w.PlaceEarlierReport(QStringLiteral("pdf"));
  const auto before = w.SnapshotOutside();
  const THostileWorkspace::TRun run =
      w.Batch({QStringLiteral("--format"), QStringLiteral("pdf")}, index);
  EXPECT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
  const QStringList lines =
      QString::fromUtf8(run.Stderr).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1) << run.Stderr.toStdString();
  EXPECT_TRUE(lines[0].contains(w.Path(QStringLiteral("home")))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains(QStringLiteral("home directory"))) << lines[0].toStdString();
  EXPECT_TRUE(w.SnapshotOutside() == before) << "the home directory was touched";
}

TEST(HostilePlaces, AnOutputDirectoryInsideTheContentDirectoryKeepsTheReport) {
  for (const char* format : {"rtf", "html"}) {
    SCOPED_TRACE(format);
    THostileWorkspace w;
    const QString output = w.Path(QStringLiteral("content/out"));
    QDir().mkpath(output);
    w.Write(QStringLiteral("content/tables/t.txt"), hostilefiles::Table(2));
    w.WriteIndex({{QStringLiteral("Table"), QStringLiteral("tables/t.txt")}});
    const THostileWorkspace::TRun run =
        RunGuarded(w, QString::fromLatin1(format), {}, QString(), output);
    ExpectSuccess(run);
    const QString report = w.ReportPath(QString::fromLatin1(format), output);
    EXPECT_TRUE(QFileInfo::exists(report));
    EXPECT_NE(w.EarlierReport(QString::fromLatin1(format), output),
              w.EarlierReportAsPlaced(QString::fromLatin1(format)));
    // The rest of the content is gone.
    EXPECT_FALSE(QFileInfo::exists(w.IndexFile()));
    EXPECT_FALSE(QFileInfo::exists(w.Path(QStringLiteral("content/tables"))));
  }
}

TEST(HostilePlaces, AnOutputDirectoryThatCannotBeWrittenFailsNamingTheReport) {
  for (const char* format : {"rtf", "pdf"}) {
    SCOPED_TRACE(format);
    THostileWorkspace w;
    w.Write(QStringLiteral("content/tables/t.txt"), hostilefiles::Table(2));
    w.WriteIndex({{QStringLiteral("Table"), QStringLiteral("tables/t.txt")}});
    w.PlaceEarlierReport(QString::fromLatin1(format));
    TReadOnlyFolder readOnly(w.Path(QStringLiteral("out")));
    if (!readOnly.Works)
      GTEST_SKIP() << "neither chattr +i nor permissions make a folder read-only";
    const THostileWorkspace::TRun run = RunGuarded(w, QString::fromLatin1(format));
    ExpectFailureNaming(run, 1, w.ReportPath(QString::fromLatin1(format)));
  }
  // An HTML report needs its directory made.
  THostileWorkspace w;
  w.Write(QStringLiteral("content/tables/t.txt"), hostilefiles::Table(2));
  w.WriteIndex({{QStringLiteral("Table"), QStringLiteral("tables/t.txt")}});
  TReadOnlyFolder readOnly(w.Path(QStringLiteral("out")));
  if (!readOnly.Works) GTEST_SKIP() << "neither chattr +i nor permissions make a folder read-only";
  const auto before = w.SnapshotOutside();
  const THostileWorkspace::TRun run = w.Batch({QStringLiteral("--format"), QStringLiteral("html")});
  ExpectFailureNaming(run, 1, w.ReportPath(QStringLiteral("html")));
  EXPECT_TRUE(w.SnapshotOutside() == before);
}

// A full disk, with an earlier report in place (which stays as it was) and
// without one (nothing is left where there was nothing: no empty file, no
// shell of an HTML report).
TEST(HostilePlaces, AFullDiskFailsNamingTheReportAndLeavesWhatWasThere) {
  for (const char* format : {"rtf", "pdf", "html", "docx"}) {
    for (const bool earlier : {true, false}) {
      SCOPED_TRACE(QStringLiteral("%1, %2")
                       .arg(QLatin1String(format), earlier
                                                       ? QStringLiteral("over an earlier report")
                                                       : QStringLiteral("first report"))
                       .toStdString());
      THostileWorkspace w;
      TSmallDisk disk(w.Path(QStringLiteral("out")));
      if (!disk.Works) GTEST_SKIP() << "mounting a 1 MB tmpfs is not permitted here";
      w.Write(QStringLiteral("out/unrelated.txt"), "not the report");
      w.Write(QStringLiteral("content/tables/t.txt"), hostilefiles::Table(60000));
      // The pictures come first: an HTML report copies them before it fails.
      w.Write(QStringLiteral("content/pictures/a.png"),
              testsupport::ReadFile(testsupport::DataPath(QStringLiteral("pictures/pattern.png"))));
      w.WriteIndex({{QStringLiteral("Picture"), QStringLiteral("pictures/a.png")},
                    {QStringLiteral("Large table"), QStringLiteral("tables/t.txt")}});
      const QString f = QString::fromLatin1(format);
      THostileWorkspace::TRun run;
      if (earlier) {
        run = RunGuarded(w, f);
      } else {
        run = w.Batch({QStringLiteral("--format"), f});
        EXPECT_EQ(QDir(w.Path(QStringLiteral("out")))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("unrelated.txt")});
      }
      ExpectFailureNaming(run, 1, w.ReportPath(f));
      EXPECT_TRUE(run.Stderr.contains("No space left on device")) << run.Stderr.toStdString();
      EXPECT_TRUE(QFileInfo::exists(w.IndexFile())) << "the content stays after a failure";
    }
  }
}

// A PDF's drawings (metafiles) wait in a scratch file beside the report
// until it is complete: when they fill the disk, the run fails naming the
// report and the scratch file goes with it.
TEST(HostilePlaces, AFullDiskWhileAPdfsDrawingsPileUpLeavesNothing) {
  THostileWorkspace w;
  TSmallDisk disk(w.Path(QStringLiteral("out")));
  if (!disk.Works) GTEST_SKIP() << "mounting a 1 MB tmpfs is not permitted here";
  w.Write(QStringLiteral("out/unrelated.txt"), "not the report");
  const QByteArray drawings[] = {
      testsupport::ReadFile(testsupport::DataPath(QStringLiteral("metafiles/lo_drawing.wmf"))),
      testsupport::ReadFile(testsupport::DataPath(QStringLiteral("metafiles/gnuplot_plot.emf")))};
  std::vector<std::pair<QString, QString>> chapters;
  for (int i = 0; i < 120; ++i) {
    const QString file = QStringLiteral("pictures/p%1.%2").arg(i).arg(i % 2 ? "emf" : "wmf");
    w.Write(QStringLiteral("content/") + file, drawings[i % 2]);
    chapters.emplace_back(QStringLiteral("Drawing %1").arg(i), file);
  }
  w.WriteIndex(chapters);
  const THostileWorkspace::TRun run = w.Batch({QStringLiteral("--format"), QStringLiteral("pdf")});
  ExpectFailureNaming(run, 1, w.ReportPath(QStringLiteral("pdf")));
  EXPECT_TRUE(run.Stderr.contains("pictures of the document cannot be written"))
      << run.Stderr.toStdString();
  EXPECT_TRUE(run.Stderr.contains("No space left on device")) << run.Stderr.toStdString();
  EXPECT_EQ(QDir(w.Path(QStringLiteral("out")))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("unrelated.txt")});
}

}  // namespace

namespace {

// Every entry below folder, links not followed, with its kind and size.
std::map<QString, QString> treeOf(const QString& folder) {
  std::map<QString, QString> entries;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    entries[info.filePath()] = info.isSymLink() ? QStringLiteral("link ") + info.symLinkTarget()
                               : info.isDir()   ? QStringLiteral("folder")
                                                : QString::number(info.size());
  }
  return entries;
}

}  // namespace

// The report's name becomes a file or folder name in the output folder: a
// name that would lead elsewhere, or leave no room for the run's temporary
// names, is refused before any work, and nothing anywhere changes.
// A DOCX report's body is deflated as it is written, and what is deflated
// leaves the disk: a report whose XML alone is larger than the disk is made.
TEST(HostilePlaces, ADocxReportNeedsNoRoomForItsWholeXml) {
  THostileWorkspace w;
  TSmallDisk disk(w.Path(QStringLiteral("out")), QStringLiteral("24m"));
  if (!disk.Works) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  w.Write(QStringLiteral("content/tables/t.txt"), hostilefiles::Table(100000));
  w.WriteIndex({{QStringLiteral("Large table"), QStringLiteral("tables/t.txt")}});
  const THostileWorkspace::TRun run = w.Batch({QStringLiteral("--format"), QStringLiteral("docx")});
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
  const testsupport::TRunResult body = testsupport::Run(
      QStringLiteral("unzip"), {QStringLiteral("-l"), w.ReportPath(QStringLiteral("docx")),
                                QStringLiteral("word/document.xml")});
  // The XML's size, as the archive lists it.
  const qint64 xml = QString::fromLatin1(body.Stdout)
                         .section(QLatin1Char('\n'), 3, 3)
                         .simplified()
                         .section(QLatin1Char(' '), 0, 0)
                         .toLongLong();
  EXPECT_GT(xml, 24LL << 20) << body.Stdout.toStdString();
}

TEST(HostilePlaces, AReportNameThatIsNoPlainFileNameIsRefusedBeforeAnyWork) {
  THostileWorkspace w;
  w.Write(QStringLiteral("content/tables/t.txt"), hostilefiles::Table(2));
  w.WriteIndex({{QStringLiteral("T"), QStringLiteral("tables/t.txt")}});
  w.Write(QStringLiteral("out/beside.txt"), "unrelated");
  const struct {
    const char* Case;
    QString Name;
    QString Said;
  } cases[] = {
      {"the parent folder", QStringLiteral(".."), QStringLiteral("is no file name")},
      {"the folder itself", QStringLiteral("."), QStringLiteral("is no file name")},
      {"a way out", QStringLiteral("../x"), QStringLiteral("holds a \"/\"")},
      {"a folder below", QStringLiteral("sub/x"), QStringLiteral("holds a \"/\"")},
      {"a control character", QStringLiteral("a\nb"), QStringLiteral("control character")},
      {"250 bytes", QString(250, QLatin1Char('n')), QStringLiteral("250 bytes long")},
  };
  const auto before = treeOf(w.Path(QString()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    for (const char* format : {"pdf", "html"}) {
      const THostileWorkspace::TRun run =
          w.Batch({QStringLiteral("--format"), QString::fromLatin1(format),
                   QStringLiteral("--name"), c.Name});
      EXPECT_EQ(run.ExitCode, 2) << run.Stderr.toStdString();
      EXPECT_TRUE(QString::fromUtf8(run.Stderr).contains(c.Said)) << run.Stderr.toStdString();
      EXPECT_TRUE(treeOf(w.Path(QString())) == before) << "something changed";
    }
  }
}

// Overwrite never follows a link at the report's name: in a shared folder
// anyone may put one there, pointing the report into another folder.
TEST(HostilePlaces, OverwriteRefusesALinkAtTheReportsName) {
  for (const QString& format :
       {QStringLiteral("pdf"), QStringLiteral("rtf"), QStringLiteral("html")}) {
    SCOPED_TRACE(format.toStdString());
    THostileWorkspace w;
    w.Write(QStringLiteral("content/tables/t.txt"), hostilefiles::Table(2));
    w.WriteIndex({{QStringLiteral("T"), QStringLiteral("tables/t.txt")}});
    QDir().mkpath(w.Path(QStringLiteral("out")));
    const bool html = format == QLatin1String("html");
    const QString target = w.Path(html ? QStringLiteral("sentinel/elsewhere")
                                       : QStringLiteral("sentinel/elsewhere.") + format);
    if (html)
      w.Write(QStringLiteral("sentinel/elsewhere/index.html"), "theirs");
    else
      w.Write(QStringLiteral("sentinel/elsewhere.") + format, "theirs");
    ASSERT_TRUE(QFile::link(target, w.ReportPath(format)));
    const auto before = treeOf(w.Path(QString()));
    const THostileWorkspace::TRun run = w.Batch({QStringLiteral("--format"), format});
    EXPECT_EQ(run.ExitCode, 1) << run.Stderr.toStdString();
    const QString said = QString::fromUtf8(run.Stderr);
    EXPECT_TRUE(said.contains(QStringLiteral("symbolic link"))) << run.Stderr.toStdString();
    EXPECT_TRUE(said.contains(w.ReportPath(format))) << run.Stderr.toStdString();
    EXPECT_TRUE(treeOf(w.Path(QString())) == before) << "something changed";
    EXPECT_EQ(testsupport::ReadFile(html ? target + QStringLiteral("/index.html") : target),
              QByteArray("theirs"));
  }
}
