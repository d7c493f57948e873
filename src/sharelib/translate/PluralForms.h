#pragma once

#include <QByteArray>
#include <memory>
#include <optional>

// The plural rule of a catalogue, from the "Plural-Forms" header field
// ("nplurals=2; plural=(n != 1);"): the C expression of n that picks the
// form of a translation. A rule that cannot be read is empty; the
// catalogue then uses the English rule, like GNU gettext.
class TPluralForms {
 public:
  // The English rule: two forms, the second for every n but 1.
  TPluralForms();
  ~TPluralForms();
  TPluralForms(TPluralForms&&) noexcept;
  TPluralForms& operator=(TPluralForms&&) noexcept;

  static std::optional<TPluralForms> Parse(const QByteArray& headerValue);

  int Count() const { return count_; }
  // The form for n, always below Count().
  int FormFor(unsigned long n) const;

  struct TNode;

 private:
  int count_ = 2;
  std::unique_ptr<TNode> rule_;
};
