#pragma once

#include <QByteArray>
#include <vector>

#include "docengine/model/DocumentModel.h"

namespace docengine {

// What a writer makes of a cell's borders and shading, remembered for the
// cell styles met lately: a table asks for the same few again and again.
class TCellFormats {
 public:
  // The format of style, made by make(style) when it is not remembered.
  template <typename Make>
  const QByteArray& Of(const TCellStyle& style, Make make) {
    for (const TEntry& e : entries_)
      if (e.Pen == style.Pen && e.Brush == style.Brush && e.Frame == style.Frame) return e.Format;
    if (entries_.size() == kRemembered) entries_.clear();
    entries_.push_back({style.Pen, style.Brush, style.Frame, make(style)});
    return entries_.back().Format;
  }
  void Clear() { entries_.clear(); }

 private:
  static constexpr std::size_t kRemembered = 32;
  struct TEntry {
    TgtPen Pen;
    TgtBrush Brush;
    TgtFrame Frame;
    QByteArray Format;
  };
  std::vector<TEntry> entries_;
};

}  // namespace docengine
