/*
 * Gives equal fonts the same small id, using a hash map for lookup and a list that the id indexes.
 */
#include "docengine/model/FontRegistry.h"

#include <QHash>

namespace docengine {

std::size_t TFontRegistry::THash::operator()(const TgtFont& font) const {
  std::size_t h = qHash(font.Name);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(static_cast<std::size_t>(font.Size));
  mix(font.Color);
  // Each style has its own bit, so bold with underline gives 1 | 4 = 5.
  mix(static_cast<std::size_t>(font.Bold) | static_cast<std::size_t>(font.Italic) << 1 |
      static_cast<std::size_t>(font.Underline) << 2 |
      static_cast<std::size_t>(font.StrikeOut) << 3);
  mix(font.Charset);
  mix(static_cast<std::size_t>(font.Pitch));
  return h;
}

TFontId TFontRegistry::Intern(const TgtFont& font) {
  // Runs of cells and texts mostly repeat the font just seen.
  if (last_ >= 0 && fonts_[static_cast<std::size_t>(last_)] == font) return last_;
  auto found = ids_.find(font);
  if (found != ids_.end()) return last_ = found->second;
  // Taken before push_back, so that the id is the new font's index in fonts_, as the check against
  // last_ needs.
  const TFontId id = Count();
  fonts_.push_back(font);
  ids_.emplace(font, id);
  return last_ = id;
}

}  // namespace docengine
