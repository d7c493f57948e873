/*
 * Collects bookmarks in a flat list and writes them at the end as the linked tree that PDF wants.
 * An entry's id is its position in entries_ plus one and 0 is the root, so Write() can use ids
 * directly as indexes into its tables. It reserves an object number for each node before writing
 * the first, because the links point forward as well as back.
 */
#include "docengine/pdf/PdfOutline.h"

#include <algorithm>
#include <string>

#include "docengine/pdf/PdfFile.h"
#include "docengine/pdf/PdfSyntax.h"

namespace docengine {

int TPdfOutline::Add(int parent, const QString& title, int page, double x, double y) {
  // A parent has to be added before its children: with two entries, 2 is a valid parent, while 3
  // puts the new entry at the top level. This also keeps cycles out of the tree.
  if (parent < 0 || parent > static_cast<int>(entries_.size())) parent = 0;
  entries_.push_back({parent, title, page, x, y});
  return static_cast<int>(entries_.size());
}

int TPdfOutline::Write(TPdfFile& file, const std::vector<int>& pageObjects,
                       const std::vector<double>& pageHeights) const {
  // Index 0 is the outline's root; entry i has index i.
  const std::size_t count = entries_.size() + 1;
  std::vector<std::vector<std::size_t>> children(count);
  // Going through the entries in order keeps siblings in the order they were added, which /Prev,
  // /Next, /First and /Last then follow.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    children[static_cast<std::size_t>(entries_[i].Parent)].push_back(i + 1);
  std::vector<int> objects(count);
  for (int& object : objects)
    object = file.Reserve();

  for (std::size_t i = 0; i < count; ++i) {
    const std::vector<std::size_t>& kids = children[i];
    std::string body = "<<";
    if (i == 0) {
      body += "/Type/Outlines";
    } else {
      const TEntry& e = entries_[i - 1];
      body += "/Title ";
      AppendTextString(body, e.Title);
      body += "/Parent ";
      AppendReference(body, objects[static_cast<std::size_t>(e.Parent)]);
      const std::vector<std::size_t>& siblings = children[static_cast<std::size_t>(e.Parent)];
      const auto at = std::find(siblings.begin(), siblings.end(), i) - siblings.begin();
      if (at > 0) {
        body += "/Prev ";
        AppendReference(body, objects[siblings[static_cast<std::size_t>(at) - 1]]);
      }
      if (static_cast<std::size_t>(at) + 1 < siblings.size()) {
        body += "/Next ";
        AppendReference(body, objects[siblings[static_cast<std::size_t>(at) + 1]]);
      }
      if (!pageObjects.empty()) {
        // Pages count from 1 and are clamped: of five pages, 0 leads to the first and 9 to the
        // last, index 4.
        const std::size_t page = static_cast<std::size_t>(
            std::clamp(e.Page, 1, static_cast<int>(pageObjects.size())) - 1);
        body += "/Dest[";
        AppendReference(body, pageObjects[page]);
        body += "/XYZ ";
        AppendNumber(body, e.X * kPointsPerPixel);
        body += ' ';
        // PDF measures y upwards from the bottom: on a page 1000 pixels high, y 200 becomes (1000
        // - 200) * 0.75 = 600 points.
        AppendNumber(body, (pageHeights[page] - e.Y) * kPointsPerPixel);
        body += " 0]";
      }
    }
    if (!kids.empty()) {
      body += "/First ";
      AppendReference(body, objects[kids.front()]);
      body += "/Last ";
      AppendReference(body, objects[kids.back()]);
      // The top level shows its entries; an entry is closed, its children
      // counted as hidden.
      body += "/Count ";
      AppendInteger(body, i == 0 ? static_cast<long long>(kids.size())
                                 : -static_cast<long long>(kids.size()));
    }
    body += ">>";
    file.WriteObject(objects[i], body);
  }
  return objects[0];
}

}  // namespace docengine
