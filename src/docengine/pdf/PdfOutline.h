#pragma once

#include <QString>
#include <vector>

namespace docengine {

class TPdfFile;

// The document's outline (bookmarks), collected while pages are written and
// written at the end, when every page has its object. Entries are closed:
// a reader shows the top level.
class TPdfOutline {
 public:
  // parent 0: the top level. Returns the entry's id (from 1).
  int Add(int parent, const QString& title, int page, double x, double y);
  bool IsEmpty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }

  // Writes the outline; returns its object. pageObjects and pageHeights
  // (pixels) per page from 1; x, y of an entry are pixels from the page's
  // top-left corner.
  int Write(TPdfFile& file, const std::vector<int>& pageObjects,
            const std::vector<double>& pageHeights) const;

 private:
  struct TEntry {
    int Parent;
    QString Title;
    int Page;
    double X, Y;
  };
  std::vector<TEntry> entries_;
};

}  // namespace docengine
