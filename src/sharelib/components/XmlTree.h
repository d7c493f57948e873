#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

// A small element tree read with QXmlStreamReader, for the program's little
// XML files. Only elements and their text count; attributes, comments and
// processing instructions are dropped. External entities are never loaded.
struct TXmlElement {
  QString Name;
  QString Text;  // the element's own character data, concatenated
  std::vector<std::unique_ptr<TXmlElement>> Children;

  // The first child whose name matches, ignoring letter case; null if none.
  const TXmlElement* FindChild(const QString& name) const;
};

struct TXmlParseResult {
  std::unique_ptr<TXmlElement> Root;  // null when the text is not well-formed
  QString ErrorText;
  qint64 ErrorLine = 0;
  qint64 ErrorColumn = 0;
};

// Nesting deeper than this is refused as not well-formed, so that a hostile
// file cannot exhaust the stack.
constexpr int kMaxXmlDepth = 256;

TXmlParseResult ParseXmlTree(const QByteArray& data);
