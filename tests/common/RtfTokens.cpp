/*
 * Cuts RTF into a flat list of tokens, each marked with its group depth, and answers questions
 * about the document from that list. ParseRtf makes one pass over the bytes; VisibleText and
 * PictureData then find the end of a group by comparing depths, without building a tree.
 */
#include "common/RtfTokens.h"

#include <QSet>
#include <cctype>

TRtfDocument ParseRtf(const QByteArray& rtf) {
  TRtfDocument document;
  int depth = 0;
  bool closedOutermost = false;
  bool trailing = false;
  qsizetype i = 0;
  const qsizetype n = rtf.size();
  // Opening braces are pushed after depth grows and closing ones before it shrinks, so both braces
  // of a group carry the depth of its contents: in "{a{b}}" the inner pair and b have 2, the outer
  // pair and a have 1.
  auto push = [&](TRtfToken token) {
    if (closedOutermost && token.Kind != TRtfToken::tkText) trailing = true;
    token.Depth = depth;
    document.Tokens.push_back(std::move(token));
  };
  while (i < n) {
    const char c = rtf[i];
    if (c == '{') {
      ++depth;
      push({TRtfToken::tkOpen, {}});
      ++i;
    } else if (c == '}') {
      push({TRtfToken::tkClose, {}});
      if (--depth == 0) closedOutermost = true;
      // A closing brace without a partner ends the parse, with Balanced still false.
      if (depth < 0) return document;
      ++i;
    } else if (c == '\\') {
      ++i;
      if (i >= n) break;
      if (std::isalpha(static_cast<unsigned char>(rtf[i]))) {
        TRtfToken token{TRtfToken::tkWord, {}};
        while (i < n && std::isalpha(static_cast<unsigned char>(rtf[i])))
          token.Name += rtf[i++];
        if (i < n && (rtf[i] == '-' || std::isdigit(static_cast<unsigned char>(rtf[i])))) {
          QByteArray number;
          number += rtf[i++];
          while (i < n && std::isdigit(static_cast<unsigned char>(rtf[i])))
            number += rtf[i++];
          token.HasParameter = true;
          token.Parameter = number.toLongLong();
        }
        // One space after a control word belongs to the word; a second one would be text.
        if (i < n && rtf[i] == ' ') ++i;
        push(token);
      } else {
        push({TRtfToken::tkSymbol, QByteArray(1, rtf[i++])});
      }
    } else if (c == '\r' || c == '\n') {
      // Bare line breaks mean nothing in RTF, so they end a text token and leave none of their
      // own.
      ++i;
    } else {
      TRtfToken token{TRtfToken::tkText, {}};
      while (i < n && rtf[i] != '{' && rtf[i] != '}' && rtf[i] != '\\' && rtf[i] != '\r' &&
             rtf[i] != '\n')
        token.Name += rtf[i++];
      push(token);
    }
  }
  document.Balanced = depth == 0 && closedOutermost && !trailing;
  return document;
}

std::vector<TRtfToken> TRtfDocument::Words(const QByteArray& name) const {
  std::vector<TRtfToken> words;
  for (const TRtfToken& token : Tokens)
    if (token.Kind == TRtfToken::tkWord && token.Name == name) words.push_back(token);
  return words;
}

namespace {

const QSet<QByteArray> kDestinations{"fonttbl", "colortbl", "info",    "pict",
                                     "header",  "footer",   "fldinst", "generator"};

}  // namespace

QString TRtfDocument::VisibleText() const {
  QString text;
  int hiddenDepth = 0;  // depth of the group being skipped, 0 when none
  int skipFallback = 0;
  for (std::size_t k = 0; k < Tokens.size(); ++k) {
    const TRtfToken& token = Tokens[k];
    if (hiddenDepth > 0) {
      // Groups nested in the hidden one close at a greater depth and do not end the skipping.
      if (token.Kind == TRtfToken::tkClose && token.Depth == hiddenDepth) hiddenDepth = 0;
      continue;
    }
    // A destination counts as one just when it directly follows the opening brace.
    const bool groupStart = k > 0 && Tokens[k - 1].Kind == TRtfToken::tkOpen;
    if (groupStart && ((token.Kind == TRtfToken::tkSymbol && token.Name == "*") ||
                       (token.Kind == TRtfToken::tkWord && kDestinations.contains(token.Name)))) {
      hiddenDepth = token.Depth;
      continue;
    }
    switch (token.Kind) {
      case TRtfToken::tkWord:
        if (token.Name == "u") {
          // RTF writes the code as a signed 16-bit number, so -3913 stands for 65536 - 3913 =
          // 61623, U+F0B7.
          text += QChar(static_cast<char16_t>(static_cast<qint16>(token.Parameter)));
          skipFallback = 1;
        } else if (token.Name == "par" || token.Name == "line" || token.Name == "cell" ||
                   token.Name == "row") {
          text += u'\n';
        } else if (token.Name == "tab") {
          text += u'\t';
        }
        break;
      case TRtfToken::tkSymbol:
        if (token.Name == "\\" || token.Name == "{" || token.Name == "}")
          text += QLatin1String(token.Name);
        break;
      case TRtfToken::tkText: {
        QString part = QString::fromLatin1(token.Name);
        if (skipFallback > 0) {
          part.remove(0, 1);
          skipFallback = 0;
        }
        text += part;
        break;
      }
      default:
        break;
    }
  }
  return text;
}

std::vector<QByteArray> TRtfDocument::PictureData() const {
  std::vector<QByteArray> pictures;
  for (std::size_t k = 0; k < Tokens.size(); ++k) {
    const TRtfToken& token = Tokens[k];
    if (token.Kind != TRtfToken::tkWord || token.Name != "pict") continue;
    QByteArray data;
    for (std::size_t j = k + 1; j < Tokens.size(); ++j) {
      if (Tokens[j].Kind == TRtfToken::tkClose && Tokens[j].Depth == token.Depth) break;
      // Text in groups nested within the picture lies deeper and is left out. Digits spread over
      // several lines come as several tokens and are joined here.
      if (Tokens[j].Kind == TRtfToken::tkText && Tokens[j].Depth == token.Depth)
        data += Tokens[j].Name;
    }
    pictures.push_back(data.trimmed());
  }
  return pictures;
}
