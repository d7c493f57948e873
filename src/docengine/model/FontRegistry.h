#pragma once

#include <unordered_map>
#include <vector>

#include "docengine/Graphics.h"

namespace docengine {

// A font of the document by number: the model stores numbers, not fonts.
using TFontId = int;

// Every distinct font the document uses, numbered in order of first use.
class TFontRegistry {
 public:
  TFontId Intern(const TgtFont& font);
  const TgtFont& Font(TFontId id) const { return fonts_[static_cast<std::size_t>(id)]; }
  int Count() const { return static_cast<int>(fonts_.size()); }

 private:
  struct THash {
    std::size_t operator()(const TgtFont& font) const;
  };
  std::vector<TgtFont> fonts_;
  std::unordered_map<TgtFont, TFontId, THash> ids_;
  TFontId last_ = -1;
};

}  // namespace docengine
