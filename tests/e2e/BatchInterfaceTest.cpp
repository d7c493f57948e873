// The command-line contract of reportgen-batch: exit codes, one-line error
// messages on stderr, the report path on stdout, and what happens to an
// earlier report, the content directory and the settings file.

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/PdfClients.h"
#include "e2e/BatchFixture.h"

namespace {

using testsupport::ReadFile;
using testsupport::TRunResult;
using testsupport::WriteFile;

// A small report: one table chapter.
std::vector<TTestChapter> oneTable() {
  // A heading row and one data row, kept in a subfolder so that the index has to hold a relative
  // path. ContentIndexWarningsAndStrict repeats the title and the file name in its expected
  // messages, so change them together.
  return {{QStringLiteral("Water levels"), QStringLiteral("tables/levels.txt"),
           TableFile({{QStringLiteral("Gauge"), QStringLiteral("Level [m]")},
                      {QStringLiteral("G1"), QStringLiteral("448.5")}})}};
}

// Every message is one line on stderr, from the program, naming what it is
// about.
void expectOneMessage(const TRunResult& run, const QString& mustContain) {
  const QStringList lines = OutputLines(run.Stderr);
  // Guards lines[0] below. An ASSERT in a helper leaves only the helper, so the calling test
  // carries on with its next check.
  ASSERT_EQ(lines.size(), 1) << run.Stderr.toStdString();
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("reportgen-batch: "))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains(mustContain))
      << lines[0].toStdString() << "\nshould name: " << mustContain.toStdString();
}

// Each test gets a fresh workspace, which is why folder names such as "c" can be used again from
// test to test.
class BatchInterface : public TBatchFixture {};

// Arguments is the whole command line, and Message is a part of the one line expected on stderr.
struct TUsageCase {
  const char* Name;
  QStringList Arguments;
  QString Message;
};

TEST_F(BatchInterface, UsageErrorsExitWithTwoAndOneLine) {
  const QString index = MakeContent(QStringLiteral("c"), oneTable());
  // A command line that is complete by itself, so that a case built on it has just the one fault
  // it adds.
  const QStringList complete = Arguments(index);
  // The margins case works out as follows: 11 cm at 96 pixels to the inch is 11 / 2.54 * 96 =
  // 415.748 px, and 1 cm is 37.7953 px. Left and right together take 22 cm, more than the 21 cm
  // width of A4. The paper is named in the arguments so that the case does not hang on a default
  // size.
  const std::vector<TUsageCase> cases = {
      {"no arguments", {}, QStringLiteral("missing --content, --output-dir, --name")},
      {"missing --content",
       {QStringLiteral("--output-dir"), OutputDir(), QStringLiteral("--name"), QStringLiteral("D")},
       QStringLiteral("missing --content")},
      {"unknown format", complete + QStringList{QStringLiteral("--format"), QStringLiteral("odt")},
       QStringLiteral("--format must be rtf, pdf, html or docx, not \"odt\"")},
      {"unknown if-exists",
       complete + QStringList{QStringLiteral("--if-exists"), QStringLiteral("skip")},
       QStringLiteral("--if-exists must be fail, overwrite or rename")},
      {"unknown option", complete + QStringList{QStringLiteral("--colour")},
       QStringLiteral("unknown argument \"--colour\"")},
      {"value missing", complete + QStringList{QStringLiteral("--settings")},
       QStringLiteral("--settings needs a value")},
      {"unknown paper", complete + QStringList{QStringLiteral("--paper"), QStringLiteral("A5")},
       QStringLiteral("--paper must be A3, A4, Letter, Legal or WIDTHxHEIGHT")},
      {"margins without room",
       complete + QStringList{QStringLiteral("--paper"), QStringLiteral("A4"),
                              QStringLiteral("--margins"), QStringLiteral("11,1,11,1cm")},
       QStringLiteral("--margins: the margins (415.748, 37.7953, 415.748, 37.7953 px) leave no "
                      "room for text on the page")},
  };
  for (const TUsageCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRunResult run = Batch(c.Arguments);
    EXPECT_EQ(run.ExitCode, 2);
    // A script that reads the report path from stdout must get nothing when the run fails.
    EXPECT_TRUE(run.Stdout.isEmpty());
    expectOneMessage(run, c.Message);
  }
  // Checked once after the loop: the folder starts empty, so a file left by any of the cases would
  // show here.
  EXPECT_TRUE(QDir(OutputDir()).isEmpty()) << "a usage error writes nothing";
  EXPECT_TRUE(QFileInfo::exists(index)) << "a usage error leaves the content";
}

TEST_F(BatchInterface, HelpAndVersionGoToStdout) {
  const TRunResult help = Batch({QStringLiteral("--help")});
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_TRUE(help.Stdout.contains("Usage: reportgen-batch --content FILE")) << help.Stdout.data();
  // 130 is the shell convention for a program ended by SIGINT: 128 plus signal number 2.
  EXPECT_TRUE(help.Stdout.contains("130 stopped by Ctrl+C"));
  EXPECT_TRUE(help.Stderr.isEmpty());
  const TRunResult version = Batch({QStringLiteral("--version")});
  EXPECT_EQ(version.ExitCode, 0);
  // Only the program name is compared, so the test does not need changing with each new version
  // number.
  EXPECT_TRUE(version.Stdout.startsWith("reportgen-batch ")) << version.Stdout.data();
}

TEST_F(BatchInterface, BadInputExitsWithFourAndNamesTheFile) {
  // The one sound index, shared by the output folder and settings cases so that the content cannot
  // be what they fail on.
  const QString good = MakeContent(QStringLiteral("good"), oneTable());
  const QString missingIndex = Path(QStringLiteral("nowhere/content.xml"));
  const QString broken = Path(QStringLiteral("broken/content.xml"));
  // The layout of this text is part of the test. The wrong end tag stands on the fifth line, and
  // its closing ">" is the eleventh character, after two spaces and "</Chapte"; the case below
  // expects exactly that line and column.
  WriteFile(broken,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Report>\n  <Chapter>\n"
            "    <Number>1</Number>\n  </Chapte>\n</Report>\n");
  const QString directoryIndex = Path(QStringLiteral("dir/content.xml"));
  // Makes a folder that is itself called content.xml. Its parent "dir" serves again as the folder
  // passed to --settings.
  ASSERT_TRUE(QDir().mkpath(directoryIndex));
  const QString missingOutput = Path(QStringLiteral("no-such-folder"));
  const QString outputFile = Path(QStringLiteral("a-file"));
  WriteFile(outputFile, "not a folder");
  const QString missingSettings = Path(QStringLiteral("no-settings.xml"));
  const QString brokenSettings = Path(QStringLiteral("broken-settings.xml"));
  WriteFile(brokenSettings, "<ReportGenerator><ExportType>1</ExportType>");
  const QString otherXml = Path(QStringLiteral("other.xml"));
  // Well-formed XML with the wrong root, so it gets past the parser and must be turned down for
  // its kind.
  WriteFile(otherXml, "<?xml version=\"1.0\"?>\n<Report/>\n");

  struct TCase {
    const char* Name;
    QStringList Arguments;
    QStringList Message;  // every part must be in the one line
  };
  // The paths in the messages are the ones passed on the command line, so a user can find the file
  // from the error alone.
  const std::vector<TCase> cases = {
      {"index missing", Arguments(missingIndex), {missingIndex, QStringLiteral("not found")}},
      {"index is a folder",
       Arguments(directoryIndex),
       {directoryIndex, QStringLiteral("is a directory, not a file")}},
      {"index not well-formed",
       Arguments(broken),
       {broken, QStringLiteral("line 5"), QStringLiteral("column 11")}},
      {"output folder missing",
       {QStringLiteral("--content"), good, QStringLiteral("--output-dir"), missingOutput,
        QStringLiteral("--name"), QStringLiteral("Dam")},
       {missingOutput, QStringLiteral("not found")}},
      {"output folder is a file",
       {QStringLiteral("--content"), good, QStringLiteral("--output-dir"), outputFile,
        QStringLiteral("--name"), QStringLiteral("Dam")},
       {outputFile, QStringLiteral("is not a directory")}},
      {"settings file missing",
       Arguments(good) + QStringList{QStringLiteral("--settings"), missingSettings},
       {missingSettings, QStringLiteral("not found")}},
      {"settings file is a folder",
       Arguments(good) + QStringList{QStringLiteral("--settings"), Path(QStringLiteral("dir"))},
       {QStringLiteral("is a directory, not a file")}},
      {"settings file not well-formed",
       Arguments(good) + QStringList{QStringLiteral("--settings"), brokenSettings},
       {brokenSettings, QStringLiteral("is not well-formed XML: line 1")}},
      {"settings file of another kind",
       Arguments(good) + QStringList{QStringLiteral("--settings"), otherXml},
       {otherXml, QStringLiteral("is not a settings file: its root element is <Report>")}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRunResult run = Batch(c.Arguments);
    EXPECT_EQ(run.ExitCode, 4);
    EXPECT_TRUE(run.Stdout.isEmpty());
    // Each call repeats the check for a single line, so together they prove that all parts stand
    // in the same message.
    for (const QString& part : c.Message)
      expectOneMessage(run, part);
    // Fails on a sentence that ends in two full stops, and also on a path printed with ".." in it.
    EXPECT_FALSE(run.Stderr.contains("..")) << run.Stderr.toStdString();
  }
  EXPECT_TRUE(QDir(OutputDir()).isEmpty());
  // Failed runs must leave the content directories in place, the sound one and the broken one
  // alike.
  EXPECT_TRUE(QFileInfo::exists(good));
  EXPECT_TRUE(QFileInfo::exists(broken));
}

TEST_F(BatchInterface, SuccessPrintsThePathKeepsTheContentAndIsOtherwiseSilent) {
  const QString index = MakeContent(QStringLiteral("c"), oneTable());
  const TRunResult run =
      Batch(Arguments(index) << QStringLiteral("--format") << QStringLiteral("pdf"));
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
  // Built from the same text that goes to --output-dir, so the printed path has to keep the folder
  // as it was given.
  const QString report = QDir(OutputDir()).filePath(QStringLiteral("Dam.pdf"));
  // Comparing the whole list also proves that the path is the only line on stdout.
  EXPECT_EQ(OutputLines(run.Stdout), QStringList{report});
  EXPECT_TRUE(run.Stderr.isEmpty())
      << "no progress bar when stderr is not a terminal: " << run.Stderr.toStdString();
  EXPECT_TRUE(QFileInfo(report).isFile());
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("c/tables/levels.txt"))))
      << "the content directory stays unless asked";

  // --keep-content is still accepted; --remove-content removes it, as the
  // desktop program does.
  const TRunResult quiet = Batch(Arguments(index, QStringLiteral("Kept"))
                                 << QStringLiteral("--format") << QStringLiteral("pdf")
                                 << QStringLiteral("--quiet") << QStringLiteral("--keep-content"));
  ASSERT_EQ(quiet.ExitCode, 0) << quiet.Stderr.toStdString();
  // With --quiet even the path is left out, so success shows only in the exit code and the file
  // itself.
  EXPECT_TRUE(quiet.Stdout.isEmpty());
  EXPECT_TRUE(quiet.Stderr.isEmpty());
  EXPECT_TRUE(QFileInfo(QDir(OutputDir()).filePath(QStringLiteral("Kept.pdf"))).isFile());
  EXPECT_TRUE(QFileInfo::exists(index));
  // Has to be the last run because it deletes the content the earlier ones read. The format in
  // capitals shows that its case does not matter.
  const TRunResult removed = Batch(Arguments(index, QStringLiteral("Removed"))
                                   << QStringLiteral("--format") << QStringLiteral("PDF")
                                   << QStringLiteral("--remove-content"));
  ASSERT_EQ(removed.ExitCode, 0) << removed.Stderr.toStdString();
  EXPECT_TRUE(QFileInfo(QDir(OutputDir()).filePath(QStringLiteral("Removed.pdf"))).isFile());
  // The whole content directory is gone, not just the index and the table it names.
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("c"))));
}

// What the report goes on without is said, one line each; --strict makes it
// an error that writes nothing.
TEST_F(BatchInterface, ContentIndexWarningsAndStrict) {
  const QString fooRoot = Path(QStringLiteral("foo/content.xml"));
  // The table itself is sound, so the odd root element is the only thing to warn about and the
  // single-line check holds.
  WriteFile(Path(QStringLiteral("foo/tables/levels.txt")), TableFile({{QStringLiteral("A")}}));
  WriteFile(fooRoot,
            "<?xml version=\"1.0\"?>\n<Foo><Chapter><Number>1</Number><Description>Levels"
            "</Description><File>tables/levels.txt</File></Chapter></Foo>\n");
  const QString noChapters = MakeContent(QStringLiteral("empty"), {});
  const QString missingTable = MakeContent(QStringLiteral("missing"), oneTable());
  // Removed after the index is written, so the index still names a table that is no longer there.
  QFile::remove(Path(QStringLiteral("missing/tables/levels.txt")));
  struct TCase {
    const char* Name;
    QString Index;
    QStringList Message;
  };
  const std::vector<TCase> cases = {
      {"root element",
       fooRoot,
       {fooRoot, QStringLiteral("has the root element <Foo>, not <Report>")}},
      {"no chapters", noChapters, {noChapters, QStringLiteral("names no chapters")}},
      {"missing table",
       missingTable,
       {QStringLiteral("chapter 1 \"Water levels\""),
        Path(QStringLiteral("missing/tables/levels.txt")),
        QStringLiteral("does not exist; the chapter has no table")}},
  };
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new name for each case, W1 to W3 here and S1 to S3 for the strict runs. With a shared
    // name, the second case would meet the report of the first and be refused for that instead.
    const QString name = QStringLiteral("W%1").arg(++n);
    const TRunResult run =
        Batch(Arguments(c.Index, name) << QStringLiteral("--format") << QStringLiteral("rtf"));
    EXPECT_EQ(run.ExitCode, 0);
    // The warning prefix is checked as one more part of the message, so it has to stand in the
    // same line as the others.
    for (const QString& part :
         c.Message + QStringList{QStringLiteral("reportgen-batch: warning: ")})
      expectOneMessage(run, part);
    EXPECT_TRUE(QFileInfo(QDir(OutputDir()).filePath(name + QStringLiteral(".rtf"))).isFile());

    const TRunResult strict =
        Batch(Arguments(c.Index, QStringLiteral("S%1").arg(n)) << QStringLiteral("--strict"));
    // The same exit code as for unreadable input: under --strict a doubtful index counts as a bad
    // one.
    EXPECT_EQ(strict.ExitCode, 4);
    for (const QString& part : c.Message)
      expectOneMessage(strict, part);
    // The text stays the same but is now an error, so the word "warning:" must be gone.
    EXPECT_FALSE(strict.Stderr.contains("warning:"));
    EXPECT_FALSE(QFileInfo::exists(QDir(OutputDir()).filePath(QStringLiteral("S%1.rtf").arg(n))))
        << "--strict writes nothing";
  }
}

TEST_F(BatchInterface, ExistingReportFailsOverwritesOrRenames) {
  const QString index = MakeContent(QStringLiteral("c"), oneTable());
  const QStringList pdf = Arguments(index) << QStringLiteral("--format") << QStringLiteral("pdf");
  // Each run gets its own description, which becomes the PDF title. That is how the checks below
  // tell which run wrote a file.
  ASSERT_EQ(Batch(pdf + QStringList{QStringLiteral("--description"), QStringLiteral("First run")})
                .ExitCode,
            0);
  const QString report = QDir(OutputDir()).filePath(QStringLiteral("Dam.pdf"));
  // The bytes of the first report are kept, to prove that the refused and the renamed run do not
  // touch it.
  const QByteArray first = ReadFile(report);

  // Without --if-exists an existing report is refused, with an exit code of its own, and the
  // message names the file in the way.
  const TRunResult refused =
      Batch(pdf + QStringList{QStringLiteral("--description"), QStringLiteral("Second run")});
  EXPECT_EQ(refused.ExitCode, 3);
  expectOneMessage(refused, report);
  EXPECT_EQ(ReadFile(report), first) << "the earlier report is untouched";

  const TRunResult renamed =
      Batch(pdf + QStringList{QStringLiteral("--if-exists"), QStringLiteral("rename"),
                              QStringLiteral("--description"), QStringLiteral("Renamed run")});
  ASSERT_EQ(renamed.ExitCode, 0) << renamed.Stderr.toStdString();
  const QString renamedReport = QDir(OutputDir()).filePath(QStringLiteral("Dam_1.pdf"));
  // The printed path must be the name really used, since the caller cannot know the suffix
  // beforehand.
  EXPECT_EQ(OutputLines(renamed.Stdout), QStringList{renamedReport});
  EXPECT_EQ(pdfclients::Info(renamedReport).value(QStringLiteral("Title")),
            QStringLiteral("Renamed run"));
  EXPECT_EQ(ReadFile(report), first);

  // Overwriting comes last because it destroys the report that the earlier checks compare with.
  const TRunResult replaced =
      Batch(pdf + QStringList{QStringLiteral("--if-exists"), QStringLiteral("overwrite"),
                              QStringLiteral("--description"), QStringLiteral("Third run")});
  ASSERT_EQ(replaced.ExitCode, 0) << replaced.Stderr.toStdString();
  EXPECT_EQ(OutputLines(replaced.Stdout), QStringList{report});
  EXPECT_EQ(pdfclients::Info(report).value(QStringLiteral("Title")), QStringLiteral("Third run"));
  // The title above comes from the document's metadata; this looks for the description in the text
  // of the pages as well.
  EXPECT_TRUE(pdfclients::Text(report).contains(QStringLiteral("Third run")));
}

TEST_F(BatchInterface, ExistingHtmlReportIsADirectory) {
  const QString index = MakeContent(QStringLiteral("c"), oneTable());
  const QStringList html = Arguments(index) << QStringLiteral("--format") << QStringLiteral("html");
  ASSERT_EQ(Batch(html).ExitCode, 0);
  // An HTML report is a folder with the bare report name and no extension, so the check for an
  // earlier report has to look for that folder.
  const QString report = QDir(OutputDir()).filePath(QStringLiteral("Dam"));
  ASSERT_TRUE(QFileInfo(report + QStringLiteral("/index.html")).isFile());

  // Exactly the arguments of the first run, so the folder it left is the only reason to refuse.
  const TRunResult refused = Batch(html);
  EXPECT_EQ(refused.ExitCode, 3);
  expectOneMessage(refused, report);

  const TRunResult renamed =
      Batch(html + QStringList{QStringLiteral("--if-exists"), QStringLiteral("rename")});
  ASSERT_EQ(renamed.ExitCode, 0) << renamed.Stderr.toStdString();
  EXPECT_EQ(OutputLines(renamed.Stdout), QStringList{report + QStringLiteral("_1")});
  // Looks below the content folder too, so a renamed report with nothing but its front page would
  // fail.
  EXPECT_TRUE(QFileInfo(report + QStringLiteral("_1/content/index2.html")).isFile());
  // A file named like the report does not count as an HTML report.
  EXPECT_FALSE(QFileInfo::exists(report + QStringLiteral("_1.html")));
}

TEST_F(BatchInterface, EstimatePrintsPagesAndSizeAndWritesNothing) {
  const QString empty = MakeContent(QStringLiteral("empty"), {});
  struct TCase {
    const char* Format;
    QByteArray Expected;
  };
  // No chapters: the opening pages only (two, and two more for HTML), shown
  // doubled as the main window shows them.
  for (const TCase& c : {TCase{"pdf", "~4 pages\n~0 Mb\n"}, TCase{"html", "~8 pages\n~0 Mb\n"}}) {
    SCOPED_TRACE(c.Format);
    // Neither --output-dir nor --name is given: an estimate needs only the content index.
    const TRunResult run = Batch({QStringLiteral("--content"), empty, QStringLiteral("--estimate"),
                                  QStringLiteral("--format"), QString::fromLatin1(c.Format)});
    EXPECT_EQ(run.ExitCode, 0);
    // Compared byte for byte. Two opening pages doubled give 4 for PDF; two plus two doubled give
    // 8 for HTML.
    EXPECT_EQ(run.Stdout, c.Expected);
    // The warning goes to stderr, so a caller that reads the figures from stdout is not disturbed
    // by it.
    expectOneMessage(
        run, QStringLiteral("warning: the content index \"%1\" names no chapters").arg(empty));
  }
  const QString example = CopyExample();
  // Here the output folder and name are given as well, which makes the check for an empty folder
  // below meaningful. The page count must not be zero, while the size may round down to 0 Mb.
  const TRunResult run = Batch(Arguments(example) << QStringLiteral("--estimate"));
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^~[1-9]\\d* pages\n~\\d+ Mb\n$"))
                  .match(QString::fromUtf8(run.Stdout))
                  .hasMatch())
      << run.Stdout.toStdString();
  EXPECT_TRUE(QDir(OutputDir()).isEmpty());
  EXPECT_TRUE(QFileInfo::exists(example)) << "an estimate leaves the content";
}

// What the programs trace (here: a broken settings file passed over) goes to
// standard error only when REPORTGEN_TRACE asks for it.
TEST_F(BatchInterface, TraceLinesGoToStandardErrorWhenAskedFor) {
  // Cut off in the middle of an element. Unlike a broken file named with --settings, which ends
  // the run with exit code 4, the user's own broken file is passed over with a warning.
  WriteFile(UserSettingsFile(), "<ReportGenerator><ExportType>");
  const QString example = CopyExample();
  // The variable is set in the test process itself and passed on to the program, so it has to be
  // put back for the tests that follow. The checks in the loop are EXPECTs because a failed ASSERT
  // would return before the restoring line.
  const QByteArray saved = qgetenv("REPORTGEN_TRACE");
  // Empty and "0" both mean off. The warning must appear for all three values, the trace line for
  // "1" alone.
  for (const char* value : {"", "0", "1"}) {
    SCOPED_TRACE(value);
    qputenv("REPORTGEN_TRACE", value);
    const TRunResult run = Batch(Arguments(example) << QStringLiteral("--estimate"));
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(run.Stderr.contains("reportgen-batch: warning: settings file"))
        << run.Stderr.toStdString();
    // The std::string makes this a comparison of text; two plain char pointers would be compared
    // by address.
    EXPECT_EQ(run.Stderr.contains("reportgen-batch: trace: Settings file"),
              value == std::string("1"))
        << run.Stderr.toStdString();
  }
  qputenv("REPORTGEN_TRACE", saved);
}

// Page, font and table style from the command line, for one run; the
// settings they make can be printed and used again.
TEST_F(BatchInterface, ReportOptionsOverrideTheSettingsForOneRunAndPrintAsASettingsFile) {
  const QString index = MakeContent(QStringLiteral("c"), oneTable());
  // Kept in one list because it is used twice: to write a report, and to print the settings the
  // same options make.
  const QStringList options{QStringLiteral("--format"),      QStringLiteral("pdf"),
                            QStringLiteral("--paper"),       QStringLiteral("100x150mm"),
                            QStringLiteral("--orientation"), QStringLiteral("portrait"),
                            QStringLiteral("--margins"),     QStringLiteral("1,1.5,1,1cm"),
                            QStringLiteral("--font"),        QStringLiteral("DejaVu Serif 12"),
                            QStringLiteral("--table-style"), QStringLiteral("none,border")};
  const TRunResult run = Batch(Arguments(index, QStringLiteral("Options")) + options);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
  const QString pdf = Output(QStringLiteral("Options.pdf"));
  // 100 x 150 mm: 283.46 x 425.2 points.
  EXPECT_TRUE(pdfclients::Info(pdf)
                  .value(QStringLiteral("Page size"))
                  .contains(QRegularExpression(QStringLiteral("^283\\.4\\d* x 425\\.[12]"))))
      << pdfclients::Info(pdf).value(QStringLiteral("Page size")).toStdString();
  // Font names in a PDF have no spaces, and an embedded subset carries a prefix, so the name is
  // searched for and not compared whole.
  EXPECT_TRUE(
      pdfclients::Fonts(pdf).join(QLatin1Char('\n')).contains(QStringLiteral("DejaVuSerif")))
      << pdfclients::Fonts(pdf).join(QLatin1Char('\n')).toStdString();
  // Options hold for their own run only, so no settings file may appear in the user's config
  // folder.
  EXPECT_FALSE(QFileInfo::exists(UserSettingsFile())) << "nothing is written";

  // Printing the settings needs no content index, output folder or name.
  const TRunResult printed = Batch(options + QStringList{QStringLiteral("--print-settings")});
  ASSERT_EQ(printed.ExitCode, 0) << printed.Stderr.toStdString();
  const QByteArray xml = printed.Stdout;
  // Margins are stored in pixels at 96 to the inch: 1 cm is 37.7953 and 1.5 cm, the second value
  // and so the top one, is 56.6929. A size given in millimetres is page index 4, Custom, and
  // "none,border" turns the colors off and the border on.
  for (const char* element :
       {"<ExportType>1</ExportType>", "<Name>DejaVu Serif</Name>", "<Size>12</Size>",
        "<PageOrientation>0</PageOrientation>", "<PageIndex>4</PageIndex>", "<Border>1</Border>",
        "<Colors>0</Colors>", "<Left>37.7953</Left>", "<Top>56.6929</Top>"})
    EXPECT_TRUE(xml.contains(element)) << element << "\n" << xml.toStdString();
  const QString mine = Path(QStringLiteral("mine.xml"));
  WriteFile(mine, xml);
  // Reads the printed file back with no other options. The output must match to the byte, so a
  // number that changed when read and written again would fail.
  const TRunResult again =
      Batch({QStringLiteral("--settings"), mine, QStringLiteral("--print-settings")});
  EXPECT_EQ(again.Stdout, xml) << "the printed settings read back the same";
  // No --format here: the PDF checked next has to come from the export type stored in the printed
  // file.
  ASSERT_EQ(Batch(Arguments(index, QStringLiteral("Mine")) << QStringLiteral("--settings") << mine)
                .ExitCode,
            0);
  // The stored custom size must give the same page as the option it came from.
  EXPECT_EQ(pdfclients::Info(Output(QStringLiteral("Mine.pdf"))).value(QStringLiteral("Page size")),
            pdfclients::Info(pdf).value(QStringLiteral("Page size")));
}

TEST_F(BatchInterface, SettingsFileIsReadNeverWrittenAndFormatOverridesIt) {
  const QString index = MakeContent(QStringLiteral("c"), oneTable());
  // The same content serves all three runs, so it must still be there after each of them.
  const QStringList keep{QStringLiteral("--keep-content")};

  // The user's settings file chooses HTML.
  WriteFile(UserSettingsFile(), SettingsXml({.ExportType = 2}));
  // Contents and time stamp are both taken before the first run, since a rewrite with identical
  // bytes would show only in the time.
  const QByteArray userSettings = ReadFile(UserSettingsFile());
  const QDateTime userStamp = QFileInfo(UserSettingsFile()).lastModified();
  ASSERT_EQ(Batch(Arguments(index, QStringLiteral("User")) + keep).ExitCode, 0);
  // With no --format the run follows the user's file, and index.html in a folder shows that it
  // chose HTML.
  EXPECT_TRUE(QFileInfo(QDir(OutputDir()).filePath(QStringLiteral("User/index.html"))).isFile());

  // --format wins over the stored export type.
  ASSERT_EQ(Batch(Arguments(index, QStringLiteral("Override"))
                  << QStringLiteral("--format") << QStringLiteral("rtf") << keep)
                .ExitCode,
            0);
  // The opening of an RTF file proves the format by its content and not just by the extension.
  EXPECT_TRUE(
      ReadFile(QDir(OutputDir()).filePath(QStringLiteral("Override.rtf"))).startsWith("{\\rtf1"));
  // An HTML report would have made a folder with this bare name, so its absence shows that the
  // stored type was not used as well.
  EXPECT_FALSE(QFileInfo::exists(QDir(OutputDir()).filePath(QStringLiteral("Override"))));

  // --settings replaces the user's file: PDF on Letter paper, landscape.
  const QString settings = Path(QStringLiteral("letter.xml"));
  // SettingsXml writes the same Width and Height whatever the page index, 816 by 1122.52. A page
  // of 792 by 612 points therefore shows that the index decides the paper size, because those two
  // numbers would give about 842 by 612. Designated initializers have to follow the order of the
  // struct's fields.
  WriteFile(settings, SettingsXml({.ExportType = 1, .PageIndex = 2, .Orientation = 1}));
  const QByteArray ownSettings = ReadFile(settings);
  const QDateTime ownStamp = QFileInfo(settings).lastModified();
  // The user's file still asks for HTML at this point, so getting Letter.pdf shows that the named
  // file takes its place.
  const TRunResult run = Batch(Arguments(index, QStringLiteral("Letter"))
                               << QStringLiteral("--settings") << settings << keep);
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();
  const QString pdf = QDir(OutputDir()).filePath(QStringLiteral("Letter.pdf"));
  // Letter is 1056 by 816 pixels in landscape: 792 by 612 points.
  EXPECT_TRUE(pdfclients::Info(pdf)
                  .value(QStringLiteral("Page size"))
                  .startsWith(QStringLiteral("792 x 612 pts")))
      << pdfclients::Info(pdf).value(QStringLiteral("Page size")).toStdString();

  // Checked after all the runs, so a write to either settings file by any run that could reach it
  // would be caught.
  EXPECT_EQ(ReadFile(settings), ownSettings);
  EXPECT_EQ(QFileInfo(settings).lastModified(), ownStamp);
  EXPECT_EQ(ReadFile(UserSettingsFile()), userSettings);
  EXPECT_EQ(QFileInfo(UserSettingsFile()).lastModified(), userStamp);
}

}  // namespace
