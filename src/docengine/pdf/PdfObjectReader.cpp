/*
 * Parses just enough PDF syntax to pull single objects out of a file held in memory. The reader's
 * constructor goes from the last startxref to the table, fills offsets_ and reads the trailer;
 * after that Object() looks up an offset and parses there anew on each call, keeping nothing.
 * TParser does the reading by recursive descent with one moving position. It works on a view that
 * owns no bytes, so the buffer must outlive the reader and any TPdfObject::Stream taken from it.
 * Input that does not fit ends in FailUnreadableDrawing(), which throws.
 */
#include "docengine/pdf/PdfObjectReader.h"

#include <charconv>

#include "docengine/DocumentError.h"

namespace docengine {

namespace {

// NUL is white space in PDF, so a zero byte ends a token just as a blank does.
bool isSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
         c == '}' || c == '/' || c == '%';
}

// Nesting deeper than this is no drawing's.
constexpr int kMaxDepth = 64;

// Each read leaves at_ just behind what it took, so calls follow the order of the file. Value()
// also steps back, when a number turns out not to begin a reference.
class TParser {
 public:
  TParser(std::string_view pdf, std::size_t at) : pdf_(pdf), at_(at) {}

  std::size_t Position() const { return at_; }

  void SkipSpace() {
    while (at_ < pdf_.size()) {
      if (isSpace(pdf_[at_])) {
        ++at_;
      } else if (pdf_[at_] == '%') {
        // The line end itself is left for the next turn of the loop, which takes it as white
        // space.
        while (at_ < pdf_.size() && pdf_[at_] != '\n' && pdf_[at_] != '\r')
          ++at_;
      } else {
        break;
      }
    }
  }

  // A run of regular characters (a number or keyword).
  std::string_view Token() {
    SkipSpace();
    const std::size_t start = at_;
    while (at_ < pdf_.size() && !isSpace(pdf_[at_]) && !isDelimiter(pdf_[at_]))
      ++at_;
    // Empty at a delimiter or at the file's end, and at_ then stays there; Integer() and Value()
    // turn that into a failure.
    return pdf_.substr(start, at_ - start);
  }

  long long Integer() {
    const std::string_view token = Token();
    long long value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The token must be used up whole: "12" passes, while "12.5" stops at the point and fails.
    if (error != std::errc() || end != token.data() + token.size() || token.empty())
      FailUnreadableDrawing("a number was expected");
    return value;
  }

  void Expect(std::string_view keyword) {
    if (Token() != keyword) FailUnreadableDrawing("unexpected syntax");
  }

  // Arrays and dictionaries call back here with depth + 1, so the limit bounds the stack: depth 64
  // is still read, 65 fails.
  TPdfValue Value(int depth = 0) {
    if (depth > kMaxDepth) FailUnreadableDrawing("nested too deeply");
    SkipSpace();
    if (at_ >= pdf_.size()) FailUnreadableDrawing("the file ends early");
    const char c = pdf_[at_];
    // Tested before the single '<', which would take the dictionary for a hexadecimal string and
    // end it at the first '>'.
    if (c == '<' && next() == '<') return dictionary(depth);
    if (c == '<') return atom(pdf_.find('>', at_), 1);
    if (c == '(') return literalString();
    if (c == '[') return array(depth);
    if (c == '/') {
      // The slash is a delimiter itself, so it is stepped over before the loop; otherwise the name
      // would end before it began.
      const std::size_t start = at_++;
      while (at_ < pdf_.size() && !isSpace(pdf_[at_]) && !isDelimiter(pdf_[at_]))
        ++at_;
      return atomFrom(start);
    }
    const std::size_t start = at_;
    const std::string_view token = Token();
    if (token.empty()) FailUnreadableDrawing("unexpected syntax");
    // "n g R" is a reference; anything else is read again as a plain value.
    if (const std::size_t afterNumber = at_; isInteger(token)) {
      const std::string_view generation = Token();
      if (isInteger(generation) && Token() == "R") {
        TPdfValue reference;
        reference.Kind = TPdfValue::TKind::Reference;
        // The generation was checked but is not kept; AppendPdfValue() writes 0 in its place.
        std::from_chars(token.data(), token.data() + token.size(), reference.Object);
        return reference;
      }
      // In "[0 0 595 842]" the third token is 595, not R, so the position returns to just behind
      // the first 0. That 0 is the value, and the others are read again as items of their own.
      at_ = afterNumber;
    }
    return atomFrom(start);
  }

 private:
  char next() const { return at_ + 1 < pdf_.size() ? pdf_[at_ + 1] : '\0'; }

  // Parsed as int, the type of TPdfValue::Object: a number too large for it, or below zero, does
  // not start a reference and stays an atom.
  static bool isInteger(std::string_view token) {
    int value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    return !token.empty() && error == std::errc() && end == token.data() + token.size() &&
           value >= 0;
  }

  TPdfValue atomFrom(std::size_t start) {
    TPdfValue value;
    value.Text = std::string(pdf_.substr(start, at_ - start));
    return value;
  }

  // From here to `last` and `extra` characters more.
  TPdfValue atom(std::size_t last, std::size_t extra) {
    // Checked before extra is added, as npos + 1 wraps to 0 and would send the parser back to the
    // start of the file.
    if (last == std::string_view::npos) FailUnreadableDrawing("the file ends early");
    const std::size_t start = at_;
    at_ = last + extra;
    return atomFrom(start);
  }

  TPdfValue literalString() {
    const std::size_t start = at_++;
    // Balanced parentheses may stand unescaped in a PDF string, so it ends when the count is back
    // at zero: "(a(b)c)" goes 1, 2, 1, 0.
    int open = 1;
    while (open > 0) {
      if (at_ >= pdf_.size()) FailUnreadableDrawing("the file ends early");
      const char c = pdf_[at_++];
      // A backslash hides the next character from the count, so "\)" closes nothing. If the
      // backslash is the file's last character, at_ passes the end and the next turn fails.
      if (c == '\\')
        ++at_;
      else if (c == '(')
        ++open;
      else if (c == ')')
        --open;
    }
    return atomFrom(start);
  }

  TPdfValue array(int depth) {
    ++at_;
    TPdfValue value;
    value.Kind = TPdfValue::TKind::Array;
    for (;;) {
      // Skipped here so that the closing bracket is seen before Value() is called, which would
      // fail on it.
      SkipSpace();
      if (at_ >= pdf_.size()) FailUnreadableDrawing("the file ends early");
      if (pdf_[at_] == ']') break;
      value.Items.push_back(Value(depth + 1));
    }
    ++at_;
    return value;
  }

  TPdfValue dictionary(int depth) {
    at_ += 2;
    TPdfValue value;
    value.Kind = TPdfValue::TKind::Dictionary;
    for (;;) {
      SkipSpace();
      if (at_ + 1 >= pdf_.size()) FailUnreadableDrawing("the file ends early");
      if (pdf_[at_] == '>' && pdf_[at_ + 1] == '>') break;
      TPdfValue key = Value(depth + 1);
      if (key.Kind != TPdfValue::TKind::Atom || key.Text.empty() || key.Text[0] != '/')
        FailUnreadableDrawing("a dictionary key is not a name");
      // Keys and Items grow in step, since Find() takes Items[i] as the value of Keys[i]. The key
      // keeps its slash.
      value.Keys.push_back(std::move(key.Text));
      value.Items.push_back(Value(depth + 1));
    }
    at_ += 2;
    return value;
  }

  std::string_view pdf_;
  std::size_t at_;
};

}  // namespace

void FailUnreadableDrawing(const char* what) {
  throw EDocumentEngineError(
      QStringLiteral("A drawn picture cannot be placed in the PDF (%1).").arg(QLatin1String(what)));
}

// Of two equal keys the first is found. The pointer leads into Items, so it holds only while this
// value lives and is not changed.
const TPdfValue* TPdfValue::Find(std::string_view key) const {
  if (Kind != TKind::Dictionary) return nullptr;
  for (std::size_t i = 0; i < Keys.size(); ++i)
    if (Keys[i] == key) return &Items[i];
  return nullptr;
}

TPdfObjectReader::TPdfObjectReader(std::string_view pdf) : pdf_(pdf) {
  // Searched from the end, because a PDF that was added to has one startxref per update, the
  // newest last.
  const std::size_t startxref = pdf_.rfind("startxref");
  if (startxref == std::string_view::npos) FailUnreadableDrawing("no cross-reference table");
  TParser tail(pdf_, startxref + 9);
  const long long table = tail.Integer();
  if (table < 0 || static_cast<std::size_t>(table) >= pdf_.size())
    FailUnreadableDrawing("no cross-reference table");
  TParser parser(pdf_, static_cast<std::size_t>(table));
  parser.Expect("xref");
  for (;;) {
    parser.SkipSpace();
    // Only looked at, not taken: Expect() reads the word after the loop. SkipSpace() must come
    // first, or the comparison would start at white space.
    if (pdf_.substr(parser.Position(), 7) == "trailer") break;
    const long long first = parser.Integer();
    const long long count = parser.Integer();
    // An entry takes 20 bytes: a count beyond the file's size is no table.
    if (first < 0 || count < 0 || count > static_cast<long long>(pdf_.size() / 20))
      FailUnreadableDrawing("a broken cross-reference table");
    // Numbers that no section covers stay at -1. A section "3 2" makes room for five entries and
    // fills those of objects 3 and 4.
    if (offsets_.size() < static_cast<std::size_t>(first + count))
      offsets_.resize(static_cast<std::size_t>(first + count), -1);
    for (long long i = 0; i < count; ++i) {
      const long long offset = parser.Integer();
      parser.Integer();
      const std::string_view kind = parser.Token();
      // An entry "0000000017 00000 n" stores 17; one of another kind stores -1, which offsetOf()
      // refuses.
      offsets_[static_cast<std::size_t>(first + i)] = kind == "n" ? offset : -1;
    }
  }
  parser.Expect("trailer");
  trailer_ = parser.Value();
  if (trailer_.Kind != TPdfValue::TKind::Dictionary) FailUnreadableDrawing("no trailer");
}

std::size_t TPdfObjectReader::offsetOf(int object) const {
  if (object < 0 || static_cast<std::size_t>(object) >= offsets_.size() ||
      offsets_[static_cast<std::size_t>(object)] < 0 ||
      offsets_[static_cast<std::size_t>(object)] >= static_cast<long long>(pdf_.size()))
    FailUnreadableDrawing("a missing object");
  return static_cast<std::size_t>(offsets_[static_cast<std::size_t>(object)]);
}

TPdfObject TPdfObjectReader::Object(int object) const {
  TParser parser(pdf_, offsetOf(object));
  if (parser.Integer() != object) FailUnreadableDrawing("an object is not where the table says");
  parser.Integer();
  parser.Expect("obj");
  TPdfObject result{parser.Value(), false, {}};
  parser.SkipSpace();
  if (pdf_.substr(parser.Position(), 6) != "stream") return result;
  std::size_t data = parser.Position() + 6;
  // Just one line break is dropped, by hand: SkipSpace() would also take stream bytes that happen
  // to look like white space or a comment.
  if (pdf_.substr(data, 2) == "\r\n")
    data += 2;
  else if (pdf_.substr(data, 1) == "\n")
    data += 1;
  const TPdfValue* lengthEntry = result.Value.Find("/Length");
  if (lengthEntry == nullptr) FailUnreadableDrawing("a stream without a length");
  TPdfValue length = *lengthEntry;
  if (length.Kind == TPdfValue::TKind::Reference) {
    // The length's own object, read without a stream of its own.
    TParser lengthParser(pdf_, offsetOf(length.Object));
    if (lengthParser.Integer() != length.Object)
      FailUnreadableDrawing("an object is not where the table says");
    lengthParser.Integer();
    lengthParser.Expect("obj");
    length = lengthParser.Value();
  }
  // Stays -1 when the length is no atom or does not begin with a number, since from_chars then
  // leaves it unchanged; the check below refuses it.
  long long size = -1;
  if (length.Kind == TPdfValue::TKind::Atom)
    std::from_chars(length.Text.data(), length.Text.data() + length.Text.size(), size);
  // data is compared first, because the subtraction would wrap if it lay beyond the end.
  if (size < 0 || data > pdf_.size() || static_cast<std::size_t>(size) > pdf_.size() - data)
    FailUnreadableDrawing("a stream beyond the file's end");
  result.IsStream = true;
  result.Stream = pdf_.substr(data, static_cast<std::size_t>(size));
  return result;
}

// Follows a single step and returns a copy without any stream bytes; if the object found is itself
// a reference, that reference is the result.
TPdfValue TPdfObjectReader::Resolve(const TPdfValue& value) const {
  return value.Kind == TPdfValue::TKind::Reference ? Object(value.Object).Value : value;
}

}  // namespace docengine
