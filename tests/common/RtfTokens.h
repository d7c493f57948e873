#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// A small RTF tokenizer for the tests: groups, control words with their
// parameters, control symbols and text, so that tests can look at the
// control words our writer produced without trusting our own writer.
struct TRtfToken {
  enum TKind { tkOpen, tkClose, tkWord, tkSymbol, tkText, tkBinaryText };
  TKind Kind;
  QByteArray Name;  // control word or symbol; text for tkText
  bool HasParameter = false;
  long long Parameter = 0;
  int Depth = 0;  // group depth the token stands at
};

struct TRtfDocument {
  std::vector<TRtfToken> Tokens;
  bool Balanced = false;  // every group closed, nothing after the last

  // Control words of that name, in order.
  std::vector<TRtfToken> Words(const QByteArray& name) const;
  bool HasWord(const QByteArray& name) const { return !Words(name).empty(); }
  // The text of the document as a reader shows it: \uN as the character,
  // its fallback skipped, escaped symbols as themselves; the contents of
  // destinations ({\*...}, fonttbl, colortbl, info, pict) left out.
  QString VisibleText() const;
  // The text of the contents of each \pict group (the hex digits).
  std::vector<QByteArray> PictureData() const;
};

TRtfDocument ParseRtf(const QByteArray& rtf);
