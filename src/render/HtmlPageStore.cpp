#include "render/HtmlPageStore.h"

#include <QDir>

#include "sharelib/Components/ReportError.h"
#include "sharelib/Components/WriteError.h"

void THtmlPageStore::open() {
  for (const QString& folder : {directory_, QDir::tempPath()}) {
    if (folder.isEmpty()) continue;
    file_ = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/.reportgen-pages-XXXXXX"));
    if (file_->open()) return;
  }
  throw EInOutError(QStringLiteral("Cannot create a temporary file in \"%1\". %2")
                        .arg(directory_, file_->errorString()));
}

THtmlPageStore::TEntry THtmlPageStore::Put(const QByteArray& text) {
  if (!file_) open();
  TEntry entry;
  entry.Offset = file_->size();
  entry.Length = text.size();
  if (!file_->seek(entry.Offset) || file_->write(text) != text.size())
    throw EInOutError(QStringLiteral("Cannot write the temporary file \"%1\". %2")
                          .arg(file_->fileName(), WriteErrorText(*file_)));
  return entry;
}

QByteArray THtmlPageStore::Get(const TEntry& entry) {
  if (!file_ || !file_->seek(entry.Offset))
    throw EInOutError(QStringLiteral("Cannot read back the pages of the report."));
  QByteArray text = file_->read(entry.Length);
  if (text.size() != entry.Length)
    throw EInOutError(QStringLiteral("Cannot read back the pages of the report."));
  return text;
}
