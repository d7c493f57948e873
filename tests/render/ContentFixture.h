#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "common/TestSupport.h"

// A content directory as the host program writes it, in a temporary folder:
// an index and the chapter files.
class TContentFixture {
 public:
  struct TChapter {
    QString Title;
    QString File;
  };

  TContentFixture() : dir_(), content_(dir_.path() + QStringLiteral("/content")) {}

  QString Root() const { return dir_.path(); }
  QString ContentDir() const { return content_; }
  QString IndexFile() const { return content_ + QStringLiteral("/content.xml"); }
  QString OutputDir() const { return dir_.path() + QStringLiteral("/out"); }

  // A table file (UTF-8 with mark, CR LF) from rows of tab-separated cells.
  void AddTable(const QString& file, const QStringList& rows) {
    QByteArray text = "\xEF\xBB\xBF";
    for (const QString& row : rows)
      text += row.toUtf8() + "\r\n";
    testsupport::WriteFile(content_ + QLatin1Char('/') + file, text);
  }
  void AddFile(const QString& file, const QByteArray& bytes) {
    testsupport::WriteFile(content_ + QLatin1Char('/') + file, bytes);
  }
  void AddChapter(const QString& title, const QString& file) { chapters_.push_back({title, file}); }

  // Writes the index; returns its path.
  QString WriteIndex() const {
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Report>\n");
    int number = 1;
    for (const TChapter& c : chapters_) {
      xml += QStringLiteral(
                 "<Chapter><Number>%1</Number><Description>%2</Description><File>%3</File></"
                 "Chapter>\n")
                 .arg(number++)
                 .arg(c.Title.toHtmlEscaped(), c.File.toHtmlEscaped());
    }
    xml += QStringLiteral("</Report>\n");
    testsupport::WriteFile(IndexFile(), xml.toUtf8());
    return IndexFile();
  }

 private:
  QTemporaryDir dir_;
  QString content_;
  std::vector<TChapter> chapters_;
};

// n body rows of a table with a header row: "Id<TAB>Name<TAB>Value".
inline QStringList NumberedRows(int n) {
  QStringList rows{QStringLiteral("Id\tName\tValue")};
  for (int i = 1; i <= n; ++i)
    rows << QStringLiteral("%1\tItem %1\t%2").arg(i).arg(i * 1.5, 0, 'f', 2);
  return rows;
}
