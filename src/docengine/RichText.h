#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// Text set smaller than its neighbours and lowered (subscript) or raised
// (superscript) against their baseline.
enum class TgtScript : std::uint8_t { Normal, Subscript, Superscript };

// A piece of text and where it stands against the line.
struct TgtTextSpan {
  QString Text;
  TgtScript Script = TgtScript::Normal;
};

// Text whose pieces may be sub- or superscripts.
using TgtRichText = std::vector<TgtTextSpan>;
