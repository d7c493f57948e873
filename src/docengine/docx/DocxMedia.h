#pragma once

#include <QByteArray>
#include <QHash>
#include <vector>

namespace docengine {

class TZipArchive;

// The pictures of a DOCX document: each distinct file becomes an entry of the
// package (word/media/) as soon as it comes, and a relationship of the
// document that drawings name. The same bytes twice (a colour swatch in
// every row) are stored once.
class TDocxMedia {
 public:
  // Relationships numbered below firstId belong to the document's other parts.
  TDocxMedia(TZipArchive& zip, int firstId) : zip_(zip), nextId_(firstId) {}

  // The relationship id ("rId7") of a picture file with the extension
  // ("png", "wmf", "emf"), written to the package the first time.
  QByteArray Add(const QByteArray& data, const char* extension);
  // The relationship elements of the pictures, for word/_rels/document.xml.rels.
  QByteArray Relationships() const;

 private:
  TZipArchive& zip_;
  int nextId_;
  QHash<QByteArray, QByteArray> ids_;                       // by the digest of the file
  std::vector<std::pair<QByteArray, QByteArray>> targets_;  // id, target
};

}  // namespace docengine
