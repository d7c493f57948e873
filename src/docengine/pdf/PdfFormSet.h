#pragma once

#include <string_view>
#include <vector>

namespace docengine {

class TPdfFile;

// A form XObject and its box, in its own units (y up).
struct TPdfForm {
  int Index = 0;  // resource /Fm<Index>
  double Left = 0;
  double Bottom = 0;
  double Width = 0;
  double Height = 0;
};

// Drawings made by cairo (the metafile pictures) as form XObjects, so that
// they stay vectors and text: each arrives as a one-page PDF document, whose
// page becomes a form, and every object its resources reach is copied into
// the file under a number of the file's own.
class TPdfFormSet {
 public:
  explicit TPdfFormSet(TPdfFile& file) : file_(file) {}

  TPdfForm Add(std::string_view pdf);
  int Object(int form) const { return objects_.at(static_cast<std::size_t>(form)); }
  void Clear() { objects_.clear(); }

 private:
  TPdfFile& file_;
  std::vector<int> objects_;
};

}  // namespace docengine
