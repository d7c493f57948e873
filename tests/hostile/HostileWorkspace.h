#pragma once

#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <utility>
#include <vector>

#include "common/TestSupport.h"

// One hostile case's folder:
//   home/      HOME of the run
//   config/    XDG_CONFIG_HOME of the run
//   sentinel/  files outside the content directory that no run may touch
//   content/   the content directory (content.xml, tables/, pictures/)
//   out/       the output directory, with an unrelated file beside the report
class THostileWorkspace {
 public:
  THostileWorkspace();
  THostileWorkspace(const THostileWorkspace&) = delete;
  THostileWorkspace& operator=(const THostileWorkspace&) = delete;

  QString Path(const QString& relative) const;
  QString ContentDir() const { return Path(QStringLiteral("content")); }
  QString IndexFile() const { return Path(QStringLiteral("content/content.xml")); }

  void Write(const QString& relative, const QByteArray& data) const;
  // A content index of (title, file relative to the content directory).
  void WriteIndex(const std::vector<std::pair<QString, QString>>& chapters,
                  const QString& indexFile = QString()) const;
  void MakeFifo(const QString& relative) const;

  // The report the runs make, by format ("rtf", "pdf", "html"), in outputDir
  // (out/ unless given).
  QString ReportPath(const QString& format, const QString& outputDir = QString()) const;
  // Puts an earlier report where the run will write its own.
  void PlaceEarlierReport(const QString& format, const QString& outputDir = QString()) const;
  // The earlier report's files, path by path, as they are now.
  std::map<QString, QByteArray> EarlierReport(const QString& format,
                                              const QString& outputDir = QString()) const;
  std::map<QString, QByteArray> EarlierReportAsPlaced(const QString& format) const;

  // ExitCode -1: the run did not end in time, or crashed.
  using TRun = testsupport::TRunResult;
  // reportgen-batch with --content, --output-dir, --name, --if-exists
  // overwrite, --remove-content and --quiet, then the extra arguments; HOME
  // and XDG_CONFIG_HOME point into the workspace.
  TRun Batch(const QStringList& extra, const QString& indexFile = QString(),
             const QString& outputDir = QString(), int timeoutMs = 180000) const;

  // Every entry outside the content directory and the report's own files:
  // type, size, time of last change and content.
  std::map<QString, QString> SnapshotOutside(const QStringList& alsoSkipped = {}) const;

 private:
  QTemporaryDir root_;
};

// The checks every case makes.
// A failure: the exit code, one line on stderr naming file, nothing on stdout.
void ExpectFailureNaming(const THostileWorkspace::TRun& run, int exitCode, const QString& file);
// A success: exit 0 and nothing on stderr.
void ExpectSuccess(const THostileWorkspace::TRun& run);
// A success that the content index's problems did not stop: exit 0 and one
// warning line per file, naming it, in that order.
void ExpectSuccessWarningOf(const THostileWorkspace::TRun& run, const QStringList& files);

// Runs the batch tool on the workspace's content in format, with an earlier
// report in place (placed unless one is there already), and checks that nothing outside the content
// directory changed (the report aside) and, when the run failed, that the earlier report is exactly
// as it was.
THostileWorkspace::TRun RunGuarded(const THostileWorkspace& w, const QString& format,
                                   const QStringList& extra = {},
                                   const QString& indexFile = QString(),
                                   const QString& outputDir = QString());
