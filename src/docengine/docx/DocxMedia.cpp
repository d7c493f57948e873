/*
 * Stores pictures in the package and hands out their relationship ids. Add collects pairs of id
 * and target, which Relationships later turns into XML, so its result is complete only after the
 * last Add.
 */
#include "docengine/docx/DocxMedia.h"

#include <QCryptographicHash>

#include "docengine/docx/DocxNamespaces.h"
#include "docengine/output/ZipArchive.h"

namespace docengine {

QByteArray TDocxMedia::Add(const QByteArray& data, const char* extension) {
  // By digest: the pictures' bytes need not stay in memory.
  const QByteArray digest = QCryptographicHash::hash(data, QCryptographicHash::Sha256);
  const auto found = ids_.constFind(digest);
  if (found != ids_.constEnd()) return *found;
  QByteArray id = "rId" + QByteArray::number(nextId_);
  const QByteArray target = "media/image" +
                            QByteArray::number(static_cast<qsizetype>(targets_.size()) + 1) + '.' +
                            extension;
  zip_.BeginEntry(QString::fromLatin1("word/" + target));
  zip_.Write(data);
  // Recorded only once the entry is written: an exception from the archive leaves no id that names
  // a missing picture.
  ++nextId_;
  ids_.insert(digest, id);
  targets_.emplace_back(id, target);
  return id;
}

QByteArray TDocxMedia::Relationships() const {
  QByteArray out;
  for (const auto& [id, target] : targets_)
    out += "<Relationship Id=\"" + id + "\" Type=\"" + QByteArray(kRelationshipTypes) +
           "image\" Target=\"" + target + "\"/>";
  return out;
}

}  // namespace docengine
