#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace docengine {

// A PDF object as read: a reference, an array, a dictionary, or any other
// value kept as its source text (a number, name, string or keyword), so that
// it is written again exactly as it was.
struct TPdfValue {
  enum class TKind { Atom, Reference, Array, Dictionary };
  TKind Kind = TKind::Atom;
  std::string Text;               // an atom's source text
  int Object = 0;                 // a reference's object number
  std::vector<TPdfValue> Items;   // an array's items
  std::vector<std::string> Keys;  // a dictionary's keys ("/Type"), one per item

  // The dictionary's entry for key ("/Type"), or nullptr.
  const TPdfValue* Find(std::string_view key) const;
};

// An indirect object: its value and, for a stream, the stream's bytes as
// stored.
struct TPdfObject {
  TPdfValue Value;
  bool IsStream = false;
  std::string_view Stream;
};

// Reads the objects of a complete PDF file in memory through its
// cross-reference table: what cairo writes for a document restricted to
// PDF 1.4 (no object or cross-reference streams). Throws
// EDocumentEngineError on anything else.
class TPdfObjectReader {
 public:
  explicit TPdfObjectReader(std::string_view pdf);

  const TPdfValue& Trailer() const { return trailer_; }
  TPdfObject Object(int object) const;
  // value itself, or the object it refers to.
  TPdfValue Resolve(const TPdfValue& value) const;

 private:
  std::size_t offsetOf(int object) const;

  std::string_view pdf_;
  std::vector<long long> offsets_;  // per object number; -1: none
  TPdfValue trailer_;
};

// EDocumentEngineError: a drawing's PDF that cannot be read, for `what`
// reason.
[[noreturn]] void FailUnreadableDrawing(const char* what);

// The value as PDF source, each reference renumbered by `renumber`.
template <typename TRenumber>
void AppendPdfValue(std::string& out, const TPdfValue& value, TRenumber&& renumber) {
  switch (value.Kind) {
    case TPdfValue::TKind::Atom:
      out += value.Text;
      break;
    case TPdfValue::TKind::Reference:
      out += std::to_string(renumber(value.Object));
      out += " 0 R";
      break;
    case TPdfValue::TKind::Array:
      out += '[';
      for (std::size_t i = 0; i < value.Items.size(); ++i) {
        if (i > 0) out += ' ';
        AppendPdfValue(out, value.Items[i], renumber);
      }
      out += ']';
      break;
    case TPdfValue::TKind::Dictionary:
      out += "<<";
      for (std::size_t i = 0; i < value.Items.size(); ++i) {
        out += value.Keys[i];
        out += ' ';
        AppendPdfValue(out, value.Items[i], renumber);
      }
      out += ">>";
      break;
  }
}

}  // namespace docengine
