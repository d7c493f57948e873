/*
 * Sets up a throwaway folder in which the tests run reportgen-batch, and turns test data into the
 * files that program reads. The constructor makes the output and config folders, then points
 * XDG_CONFIG_HOME into the tree; the destructor puts the earlier value back. That variable belongs
 * to the whole process, so two workspaces alive at once must end in reverse order of their
 * creation. The other methods write content directories or settings files below the root and
 * return their paths, which Arguments joins into a command line for Batch.
 */
#include "e2e/BatchFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

// Walks files only and makes each target's parent folder on the way, so an empty source folder is
// not copied.
void copyTree(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(source);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy refuses to replace an existing file, so copying twice into the same folder
    // throws here.
    if (!QFile::copy(source, target))
      throw std::runtime_error("cannot copy " + source.toStdString());
  }
}

// The ampersand must go first: if "<" were replaced before it, the resulting "&lt;" would become
// "&amp;lt;".
QString xmlText(QString text) {
  return text.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
      .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
      .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

}  // namespace

TBatchWorkspace::TBatchWorkspace() {
  // The order matters: the temporary root must be valid before any path is made below it.
  if (!root_.isValid() || !QDir().mkpath(OutputDir()) ||
      !QDir().mkpath(Path(QStringLiteral("config"))))
    throw std::runtime_error("cannot make a temporary folder");
  if (!QFileInfo(testsupport::ProgramPath(QStringLiteral("reportgen-batch"))).isExecutable())
    throw std::runtime_error("build reportgen-batch first");
  // The environment is changed last because a constructor that throws never gets its destructor
  // run, and nothing would then restore the value.
  previousConfigHome_ = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(Path(QStringLiteral("config"))));
}

TBatchWorkspace::~TBatchWorkspace() {
  qputenv("XDG_CONFIG_HOME", previousConfigHome_);
}

testsupport::TRunResult TBatchWorkspace::Batch(const QStringList& arguments, int timeoutMs) {
  return testsupport::Run(testsupport::ProgramPath(QStringLiteral("reportgen-batch")), arguments,
                          timeoutMs);
}

QString TBatchWorkspace::CopyExample(const QString& folder) {
  copyTree(QStringLiteral(REPORTGEN_EXAMPLES "/dam-report"), Path(folder));
  return Path(folder + QStringLiteral("/content.xml"));
}

QString TBatchWorkspace::MakeContent(const QString& folder,
                                     const std::vector<TTestChapter>& chapters) {
  QByteArray index = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Report>\n";
  int number = 0;
  for (const TTestChapter& chapter : chapters) {
    // Chapters are numbered from 1 in the order given. Title and file go in through one
    // two-argument arg call, so a title that contains "%3" is kept as text and is not replaced by
    // the file name.
    index += QStringLiteral(
                 "  <Chapter>\n    <Number>%1</Number>\n    <Description>%2</Description>\n"
                 "    <File>%3</File>\n  </Chapter>\n")
                 .arg(++number)
                 .arg(xmlText(chapter.Title), xmlText(chapter.File))
                 .toUtf8();
    // The file name is used raw on disk and escaped in the index; an XML reader turns the escaped
    // form back into the same name.
    testsupport::WriteFile(Path(folder + QLatin1Char('/') + chapter.File), chapter.Data);
  }
  index += "</Report>\n";
  const QString indexPath = Path(folder + QStringLiteral("/content.xml"));
  testsupport::WriteFile(indexPath, index);
  return indexPath;
}

QString TBatchWorkspace::UserSettingsFile() const {
  return Path(QStringLiteral("config/Vorlan/Output/config.xml"));
}

QByteArray TBatchWorkspace::SettingsXml(const TTestSettings& s) {
  // DejaVu Sans is installed everywhere the tests run, so text widths and
  // page breaks do not depend on font substitution.
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
             "<ReportGenerator>\r\n"
             "  <ExportType>%1</ExportType>\r\n"
             "  <MeasureUnit>0</MeasureUnit>\r\n"
             "  <MainFont>\r\n"
             "    <Name>DejaVu Sans</Name>\r\n"
             "    <Color>$00000000</Color>\r\n"
             "    <Size>10</Size>\r\n"
             "    <Charset>1</Charset>\r\n"
             "    <Bold>False</Bold>\r\n"
             "    <Italic>False</Italic>\r\n"
             "    <Underline>False</Underline>\r\n"
             "    <Strikeout>False</Strikeout>\r\n"
             "  </MainFont>\r\n"
             "  <PageOrientation>%2</PageOrientation>\r\n"
             "  <Width>816</Width>\r\n"
             "  <Height>1122.52</Height>\r\n"
             "  <PageIndex>%3</PageIndex>\r\n"
             "  <Table>\r\n"
             "    <Border>%4</Border>\r\n"
             "    <Colors>%5</Colors>\r\n"
             "  </Table>\r\n"
             "  <Margins>\r\n"
             "    <Left>132</Left>\r\n"
             "    <Right>94</Right>\r\n"
             "    <Top>94</Top>\r\n"
             "    <Bottom>94</Bottom>\r\n"
             "  </Margins>\r\n"
             "</ReportGenerator>\r\n")
      .arg(s.ExportType)
      .arg(s.Orientation)
      .arg(s.PageIndex)
      .arg(s.Border)
      .arg(s.Colors)
      .toUtf8();
}

QString TBatchWorkspace::WriteSettings(const QString& name, const TTestSettings& settings) {
  const QString path = Path(name);
  testsupport::WriteFile(path, SettingsXml(settings));
  return path;
}

QStringList TBatchWorkspace::Arguments(const QString& contentIndex, const QString& name) {
  // No --format here: the stored export type decides unless a test appends one.
  return {QStringLiteral("--content"), contentIndex, QStringLiteral("--output-dir"), OutputDir(),
          QStringLiteral("--name"),    name};
}

QByteArray TableFile(const std::vector<QStringList>& rows) {
  // Cells are not escaped, so a tab or line break inside one would shift the table.
  QByteArray data = "\xEF\xBB\xBF";
  for (const QStringList& row : rows)
    data += row.join(QLatin1Char('\t')).toUtf8() + "\r\n";
  return data;
}

QStringList OutputLines(const QByteArray& output) {
  QStringList lines = QString::fromUtf8(output).split(QLatin1Char('\n'));
  // "a\nb\n" splits into "a", "b" and an empty string, which is dropped. Empty output splits into
  // one empty string and so gives no lines. Just one is removed, so an extra blank line at the end
  // still counts.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}
