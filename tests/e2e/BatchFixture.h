#pragma once

#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "common/TestSupport.h"

// One chapter of a content directory made by a test.
struct TTestChapter {
  QString Title;
  QString File;  // relative to the content directory
  QByteArray Data;
};

// Page and font choices of a settings file made by a test.
struct TTestSettings {
  int ExportType = 1;  // 0 RTF, 1 PDF, 2 HTML
  int PageIndex = 1;   // A3, A4, Letter, Legal, Custom
  int Orientation = 0;
  int Colors = 0;
  int Border = 1;
};

// A private folder for a test or a suite: a settings home of its own (so
// the user's settings are never read), content directories and an output
// folder. XDG_CONFIG_HOME points into it while it lives.
class TBatchWorkspace {
 public:
  TBatchWorkspace();
  ~TBatchWorkspace();
  TBatchWorkspace(const TBatchWorkspace&) = delete;
  TBatchWorkspace& operator=(const TBatchWorkspace&) = delete;

  // reportgen-batch with the given arguments, no shell, no terminal.
  static testsupport::TRunResult Batch(const QStringList& arguments, int timeoutMs = 120000);

  // A copy of the example content directory; returns the path of its index.
  QString CopyExample(const QString& folder = QStringLiteral("dam"));
  // A content directory with the given chapters; returns its index path.
  QString MakeContent(const QString& folder, const std::vector<TTestChapter>& chapters);

  // The user's settings file ($XDG_CONFIG_HOME/Vorlan/Output/config.xml).
  QString UserSettingsFile() const;
  static QByteArray SettingsXml(const TTestSettings& settings);
  // A settings file of its own, for --settings.
  QString WriteSettings(const QString& name, const TTestSettings& settings);

  // The usual arguments for a content index, the output folder and a name.
  QStringList Arguments(const QString& contentIndex, const QString& name = QStringLiteral("Dam"));

  QString Path(const QString& relative) const { return root_.filePath(relative); }
  QString OutputDir() const { return Path(QStringLiteral("out")); }
  QString Output(const QString& name) const { return Path(QStringLiteral("out/") + name); }

 private:
  QTemporaryDir root_;
  QByteArray previousConfigHome_;
};

// The workspace of one test.
class TBatchFixture : public ::testing::Test, public TBatchWorkspace {};

// A table file: tab-separated cells, CR LF line ends, UTF-8 with a BOM.
QByteArray TableFile(const std::vector<QStringList>& rows);
// The lines of a program's output.
QStringList OutputLines(const QByteArray& output);
