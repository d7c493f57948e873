/*
 * Keeps page texts in one temporary file and reads them back by position. The first Append creates
 * the file; a page is one unbroken stretch described by the caller's TEntry, so it must be
 * complete before the next page begins. Get may run between appends, because both seek first.
 */
#include "render/HtmlPageStore.h"

#include <QDir>
#include <algorithm>

#include "sharelib/components/ReportError.h"
#include "sharelib/components/WriteError.h"

void THtmlPageStore::open() {
  for (const QString& folder : {directory_, QDir::tempPath()}) {
    if (folder.isEmpty()) continue;
    file_ = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/.reportgen-pages-XXXXXX"));
    if (file_->open()) return;
  }
  throw EInOutError(QStringLiteral("Cannot create a temporary file in \"%1\". %2")
                        .arg(directory_, file_->errorString()));
}

void THtmlPageStore::Append(TEntry& entry, const QByteArray& text) {
  if (!file_) open();
  const qint64 end = file_->size();
  // Pages are stored one after the other: only the last one grows.
  if (entry.Offset < 0) entry = {end, 0};
  Q_ASSERT(entry.Offset + entry.Length == end);
  if (!file_->seek(end) || file_->write(text) != text.size())
    throw EInOutError(QStringLiteral("Cannot write the temporary file \"%1\". %2")
                          .arg(file_->fileName(), WriteErrorText(*file_)));
  // With 1000 bytes stored, a new page of 200 bytes ends as {1000, 200}.
  entry.Length += text.size();
}

QByteArray THtmlPageStore::Get(const TEntry& entry, qint64 offset, qint64 maxLength) {
  // Stops at the page's end, before the next page's bytes: for {1000, 200}, offset 150 and
  // maxLength 100 give 50 bytes.
  const qint64 length = std::min(maxLength, entry.Length - offset);
  if (!file_ || !file_->seek(entry.Offset + offset))
    throw EInOutError(QStringLiteral("Cannot read back the pages of the report."));
  QByteArray text = file_->read(length);
  if (text.size() != length)
    throw EInOutError(QStringLiteral("Cannot read back the pages of the report."));
  return text;
}
