/*
 * Builds an element tree from a stream of XML tokens. ParseXmlTree keeps the path of open elements
 * on a stack: a start tag adds a child to the top one, text goes to the top one, and an end tag
 * pops it.
 */
#include "sharelib/components/XmlTree.h"

#include <QXmlStreamReader>

const TXmlElement* TXmlElement::FindChild(const QString& name) const {
  for (const auto& child : Children)
    if (child->Name.compare(name, Qt::CaseInsensitive) == 0) return child.get();
  return nullptr;
}

TXmlParseResult ParseXmlTree(const QByteArray& data) {
  TXmlParseResult result;
  QXmlStreamReader reader(data);
  // Plain pointers into the tree that root owns. They stay valid when a Children vector grows,
  // since only the unique_ptrs move.
  std::vector<TXmlElement*> open;
  std::unique_ptr<TXmlElement> root;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement: {
        // With 256 elements open, the next start tag raises an error, which makes atEnd() true and
        // ends the loop.
        if (static_cast<int>(open.size()) >= kMaxXmlDepth) {
          reader.raiseError(QStringLiteral("Elements are nested too deeply."));
          break;
        }
        auto element = std::make_unique<TXmlElement>();
        element->Name = reader.name().toString();
        TXmlElement* raw = element.get();
        if (open.empty())
          root = std::move(element);
        else
          open.back()->Children.push_back(std::move(element));
        open.push_back(raw);
        break;
      }
      case QXmlStreamReader::EndElement:
        open.pop_back();
        break;
      case QXmlStreamReader::Characters:
        // Text around a child is joined: "a<b/>c" gives the parent "ac".
        if (!open.empty()) open.back()->Text += reader.text();
        break;
      default:
        break;
    }
  }
  // Root stays null here, and the partly built tree is freed on return.
  if (reader.hasError()) {
    result.ErrorText = reader.errorString();
    result.ErrorLine = reader.lineNumber();
    result.ErrorColumn = reader.columnNumber();
    return result;
  }
  result.Root = std::move(root);
  return result;
}
