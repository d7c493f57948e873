#pragma once

#include <map>
#include <string_view>

namespace docengine {

class TPdfFile;

// The pages of the drawings' document (TPdfDrawings) as form XObjects of
// the document: a page's content stream as it is, and every object its
// resources reach (fonts, images, patterns, graphics states) copied under
// numbers of the document's own, each once for all the forms. A page names
// its form before the drawings' document is complete, so a form's number
// is reserved when it is first used and the form written at the end.
class TPdfFormSet {
 public:
  explicit TPdfFormSet(TPdfFile& file) : file_(file) {}

  // The form showing page `page` of the drawings: resource /Fm<page>.
  void Use(int page);
  int Object(int page) const { return objects_.at(page); }
  // Writes every form used, from the complete drawings' document.
  void WriteAll(std::string_view drawings);
  void Clear() { objects_.clear(); }

 private:
  TPdfFile& file_;
  std::map<int, int> objects_;  // page -> the form's object
};

}  // namespace docengine
