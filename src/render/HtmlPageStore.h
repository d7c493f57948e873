#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>
#include <memory>

// Completed pages of the HTML report wait here, as their UTF-8 text, until
// the report is finished: a long table makes thousands of pages, which must
// not all stay in memory. The store is one temporary file beside the report,
// removed when the store goes.
class THtmlPageStore {
 public:
  struct TEntry {
    qint64 Offset = -1;
    qint64 Length = 0;
  };

  // directory: where the temporary file goes (the system's temporary folder
  // when it cannot be created there).
  explicit THtmlPageStore(QString directory) : directory_(std::move(directory)) {}

  // Appends text to the page of entry, which was stored last (or not yet).
  void Append(TEntry& entry, const QByteArray& text);
  // Up to maxLength bytes of the page's text from offset on.
  QByteArray Get(const TEntry& entry, qint64 offset, qint64 maxLength);

 private:
  void open();
  QString directory_;
  std::unique_ptr<QTemporaryFile> file_;
};
