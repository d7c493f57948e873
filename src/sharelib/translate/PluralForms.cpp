/*
 * Reads the "Plural-Forms" header value and computes from it which form of a translation fits a
 * number. Parse cuts out the two fields, and a recursive-descent parser turns the rule into a tree
 * of nodes. FormFor evaluates that tree for each n and keeps the result within the declared number
 * of forms. A syntax error anywhere shows as a null node that travels up to Parse, which then
 * returns nothing.
 */
#include "sharelib/translate/PluralForms.h"

#include <cctype>
#include <string_view>

// The rule is a C expression over n and unsigned constants with the
// operators of GNU gettext's grammar: ?:, ||, &&, == !=, < > <= >=, + -,
// * / %, ! and parentheses. It is parsed once into a tree.
struct TPluralForms::TNode {
  enum TKind { nkNumber, nkN, nkNot, nkBinary, nkChoice } Kind = nkNumber;
  unsigned long Value = 0;
  // Refers to the operator literals in the parser's tables, not to the rule's text, so the tree
  // stays valid after the header is gone.
  std::string_view Op;
  std::unique_ptr<TNode> A, B, C;

  // Comparisons and logical operators give 0 or 1, so a rule such as "n != 1" is a form number by
  // itself. As in C, "||" and "&&" leave the right side unevaluated when the left decides, and a
  // choice evaluates one branch.
  unsigned long Eval(unsigned long n) const {
    switch (Kind) {
      case nkNumber:
        return Value;
      case nkN:
        return n;
      case nkNot:
        return !A->Eval(n);
      case nkChoice:
        return A->Eval(n) ? B->Eval(n) : C->Eval(n);
      case nkBinary:
        break;
    }
    const unsigned long a = A->Eval(n);
    if (Op == "||") return a || B->Eval(n);
    if (Op == "&&") return a && B->Eval(n);
    const unsigned long b = B->Eval(n);
    if (Op == "==") return a == b;
    if (Op == "!=") return a != b;
    if (Op == "<") return a < b;
    if (Op == ">") return a > b;
    if (Op == "<=") return a <= b;
    if (Op == ">=") return a >= b;
    if (Op == "+") return a + b;
    // Unsigned, so n - 2 wraps to a huge number for n = 1; FormFor maps such a result to form 0.
    if (Op == "-") return a - b;
    if (Op == "*") return a * b;
    // A division by zero in a foreign catalogue's rule must not end the
    // program; it picks the first form.
    if (Op == "/") return b ? a / b : 0;
    return b ? a % b : 0;  // "%"
  }
};

namespace {

using TNode = TPluralForms::TNode;
using TNodePtr = std::unique_ptr<TNode>;

class TRuleParser {
 public:
  explicit TRuleParser(std::string_view text) : text_(text) {}

  // One closing ";" is accepted. Other text left over makes the whole rule invalid, so "n != 1; x"
  // gives null.
  TNodePtr ParseWhole() {
    TNodePtr node = expression();
    skipBlanks();
    if (pos_ < text_.size() && text_[pos_] == ';') ++pos_;
    skipBlanks();
    return node && pos_ == text_.size() ? std::move(node) : nullptr;
  }

 private:
  // Deep enough for every real rule, shallow enough for the stack.
  static constexpr int kMaxDepth = 64;

  void skipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
      ++pos_;
  }

  // Consumes op and returns true, or consumes nothing but blanks, so callers can try one operator
  // after another at the same place.
  bool take(std::string_view op) {
    skipBlanks();
    if (text_.substr(pos_, op.size()) != op) return false;
    // "<" must not take the first half of "<=", nor "!" that of "!=".
    if (op.size() == 1 && pos_ + 1 < text_.size() && text_[pos_ + 1] == '=' &&
        (op == "<" || op == ">" || op == "!" || op == "="))
      return false;
    pos_ += op.size();
    return true;
  }

  static TNodePtr binary(std::string_view op, TNodePtr a, TNodePtr b) {
    if (!a || !b) return nullptr;
    auto node = std::make_unique<TNode>();
    node->Kind = TNode::nkBinary;
    node->Op = op;
    node->A = std::move(a);
    node->B = std::move(b);
    return node;
  }

  TNodePtr expression() {
    // Counts nested expressions. The failing returns leave depth_ raised, which does not matter: a
    // null node ends the whole parse.
    if (++depth_ > kMaxDepth) return nullptr;
    TNodePtr condition = logicalOr();
    if (condition && take("?")) {
      TNodePtr yes = expression();
      if (!yes || !take(":")) return nullptr;
      // Calling expression() again makes the operator right-associative: "a ? b : c ? d : e" reads
      // as "a ? b : (c ? d : e)".
      TNodePtr no = expression();
      if (!no) return nullptr;
      auto node = std::make_unique<TNode>();
      node->Kind = TNode::nkChoice;
      node->A = std::move(condition);
      node->B = std::move(yes);
      node->C = std::move(no);
      condition = std::move(node);
    }
    --depth_;
    return condition;
  }

  // One level of left-associative binary operators.
  template <typename Next>
  TNodePtr level(std::initializer_list<std::string_view> ops, Next next) {
    // next parses the operands, which bind tighter. For "n - 1 - 1" node is first n, then (n - 1),
    // then ((n - 1) - 1); the loop ends when no operator of this level follows.
    TNodePtr node = (this->*next)();
    for (bool more = true; node && more;) {
      more = false;
      for (std::string_view op : ops)
        if (take(op)) {
          node = binary(op, std::move(node), (this->*next)());
          more = true;
          break;
        }
    }
    return node;
  }

  // From here down the levels run from loosest to tightest binding, and their order is the
  // precedence. "n%10==1 && n%100!=11" thus needs no parentheses: n = 21 gives 1, n = 11 gives 0.
  TNodePtr logicalOr() { return level({"||"}, &TRuleParser::logicalAnd); }
  TNodePtr logicalAnd() { return level({"&&"}, &TRuleParser::equality); }
  TNodePtr equality() { return level({"==", "!="}, &TRuleParser::relation); }
  TNodePtr relation() { return level({"<=", ">=", "<", ">"}, &TRuleParser::additive); }
  TNodePtr additive() { return level({"+", "-"}, &TRuleParser::multiplicative); }
  TNodePtr multiplicative() { return level({"*", "/", "%"}, &TRuleParser::unary); }

  TNodePtr unary() {
    if (take("!")) {
      // A row of "!" recurses here without passing through expression(), so it has to be counted
      // separately.
      if (++depth_ > kMaxDepth) return nullptr;
      TNodePtr operand = unary();
      --depth_;
      if (!operand) return nullptr;
      auto node = std::make_unique<TNode>();
      node->Kind = TNode::nkNot;
      node->A = std::move(operand);
      return node;
    }
    return primary();
  }

  // Accepts a parenthesised expression, n or a decimal number; a sign or another name makes the
  // rule invalid.
  TNodePtr primary() {
    skipBlanks();
    if (pos_ >= text_.size()) return nullptr;
    if (take("(")) {
      TNodePtr inner = expression();
      return inner && take(")") ? std::move(inner) : nullptr;
    }
    auto node = std::make_unique<TNode>();
    if (text_[pos_] == 'n') {
      ++pos_;
      node->Kind = TNode::nkN;
      return node;
    }
    if (!std::isdigit(static_cast<unsigned char>(text_[pos_]))) return nullptr;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      node->Value = node->Value * 10 + static_cast<unsigned long>(text_[pos_] - '0');
      ++pos_;
    }
    return node;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

// The value of "name=" in "nplurals=2; plural=...;", up to its ";" for
// nplurals and to the end for the rule.
std::string_view fieldValue(std::string_view header, std::string_view name) {
  for (std::size_t at = header.find(name); at != std::string_view::npos;
       at = header.find(name, at + 1)) {
    // Keeps "plural" from matching inside "nplurals": in "nplurals=2; plural=..." the hit at index
    // 1 follows an "n" and is skipped, the one at 12 counts. The view returned runs to the end of
    // the header.
    if (at > 0 && std::isalpha(static_cast<unsigned char>(header[at - 1]))) continue;
    std::size_t pos = at + name.size();
    while (pos < header.size() && header[pos] == ' ')
      ++pos;
    if (pos < header.size() && header[pos] == '=') return header.substr(pos + 1);
  }
  return {};
}

}  // namespace

// These are defaulted here, not in the header, because unique_ptr needs the complete TNode to
// delete it.
TPluralForms::TPluralForms() = default;
TPluralForms::~TPluralForms() = default;
TPluralForms::TPluralForms(TPluralForms&&) noexcept = default;
TPluralForms& TPluralForms::operator=(TPluralForms&&) noexcept = default;

std::optional<TPluralForms> TPluralForms::Parse(const QByteArray& headerValue) {
  const std::string_view header(headerValue.constData(),
                                static_cast<std::size_t>(headerValue.size()));
  std::string_view count = fieldValue(header, "nplurals");
  const std::string_view rule = fieldValue(header, "plural");
  while (!count.empty() && count.front() == ' ')
    count.remove_prefix(1);
  int forms = 0;
  std::size_t digits = 0;
  // Stops at the first non-digit, such as the ";", or once forms reaches 1000. The largest
  // possible value is therefore 9999, and int cannot overflow.
  while (digits < count.size() && std::isdigit(static_cast<unsigned char>(count[digits])) &&
         forms < 1000)
    forms = forms * 10 + (count[digits++] - '0');
  if (digits == 0 || forms < 1 || rule.empty()) return std::nullopt;
  TNodePtr tree = TRuleParser(rule).ParseWhole();
  if (!tree) return std::nullopt;
  TPluralForms result;
  result.count_ = forms;
  result.rule_ = std::move(tree);
  return result;
}

int TPluralForms::FormFor(unsigned long n) const {
  // Compared while still unsigned long, so a huge result cannot turn into a negative int.
  const unsigned long form = rule_ ? rule_->Eval(n) : (n != 1 ? 1 : 0);
  // A rule that names a form the catalogue does not have picks the first,
  // as GNU gettext does.
  return form < static_cast<unsigned long>(count_) ? static_cast<int>(form) : 0;
}
