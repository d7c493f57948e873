/*
 * Copies pages of a finished PDF held in memory into the document as form XObjects. Use only
 * reserves a number per page; WriteAll later parses the drawings, writes a form under each
 * reserved number and then copies the objects those forms refer to. A renumbering callback links
 * the two steps: it gives each old object number a new one and queues the object for copying.
 */
#include "docengine/pdf/PdfFormSet.h"

#include <string>
#include <vector>

#include "docengine/pdf/PdfFile.h"
#include "docengine/pdf/PdfObjectReader.h"
#include "docengine/pdf/PdfSyntax.h"

namespace docengine {

namespace {

// Deeper page trees than this are no drawing document's.
constexpr int kMaxTreeDepth = 16;

// Walks the tree depth first, so a page's place in the result is its page index. A node without
// /Kids counts as a page. The depth limit also ends the recursion when a node is its own
// descendant.
void collectPages(const TPdfObjectReader& reader, const TPdfValue& node, int depth,
                  std::vector<TPdfValue>& pages) {
  if (depth > kMaxTreeDepth) FailUnreadableDrawing("pages nested too deeply");
  const TPdfValue* kids = node.Find("/Kids");
  if (kids == nullptr) {
    pages.push_back(node);
    return;
  }
  const TPdfValue list = reader.Resolve(*kids);
  if (list.Kind != TPdfValue::TKind::Array) FailUnreadableDrawing("no pages");
  for (const TPdfValue& kid : list.Items)
    collectPages(reader, reader.Resolve(kid), depth + 1, pages);
}

std::vector<TPdfValue> pagesOf(const TPdfObjectReader& reader) {
  const TPdfValue* root = reader.Trailer().Find("/Root");
  if (root == nullptr) FailUnreadableDrawing("no catalog");
  const TPdfValue catalog = reader.Resolve(*root);
  const TPdfValue* tree = catalog.Find("/Pages");
  if (tree == nullptr) FailUnreadableDrawing("no pages");
  std::vector<TPdfValue> pages;
  collectPages(reader, reader.Resolve(*tree), 0, pages);
  return pages;
}

}  // namespace

// Repeated calls for a page keep its first number.
void TPdfFormSet::Use(int page) {
  if (objects_.find(page) == objects_.end()) objects_.emplace(page, file_.Reserve());
}

void TPdfFormSet::WriteAll(std::string_view drawings) {
  // Without forms the drawings are not parsed, so they may be empty here.
  if (objects_.empty()) return;
  const TPdfObjectReader reader(drawings);
  const std::vector<TPdfValue> pages = pagesOf(reader);

  // Objects the forms reach take new numbers as they are met, and are
  // copied after the forms; one a second form reaches is copied once.
  std::map<int, int> numbers;
  std::vector<int> toCopy;
  auto renumber = [this, &numbers, &toCopy](int old) {
    auto [entry, added] = numbers.try_emplace(old, 0);
    // Only the first meeting reserves and queues: if old object 7 gets 42, later references to 7
    // also become 42. As the number exists before the copy, objects that refer to each other do
    // not loop.
    if (added) {
      entry->second = file_.Reserve();
      toCopy.push_back(old);
    }
    return entry->second;
  };

  for (const auto& [index, object] : objects_) {
    if (index < 0 || static_cast<std::size_t>(index) >= pages.size())
      FailUnreadableDrawing("a page is missing");
    const TPdfValue& page = pages[static_cast<std::size_t>(index)];
    const TPdfValue* mediaBox = page.Find("/MediaBox");
    const TPdfValue* contents = page.Find("/Contents");
    if (mediaBox == nullptr) FailUnreadableDrawing("a page without a size");
    if (contents == nullptr || contents->Kind != TPdfValue::TKind::Reference)
      FailUnreadableDrawing("a page without one content stream");
    const TPdfObject content = reader.Object(contents->Object);
    if (!content.IsStream) FailUnreadableDrawing("a page without one content stream");
    // The content draws in the page's own space, the drawing's size in
    // points with its origin at the bottom left.
    std::string dictionary = "/Type/XObject/Subtype/Form/BBox ";
    AppendPdfValue(dictionary, reader.Resolve(*mediaBox), renumber);
    if (const TPdfValue* resources = page.Find("/Resources")) {
      dictionary += "/Resources ";
      AppendPdfValue(dictionary, *resources, renumber);
    }
    // The stream's bytes are copied still encoded, so the entries that tell how to decode them go
    // along. WriteStream therefore gets false and adds no filter of its own.
    for (const char* key : {"/Filter", "/DecodeParms"}) {
      if (const TPdfValue* value = content.Value.Find(key)) {
        dictionary += key;
        dictionary += ' ';
        AppendPdfValue(dictionary, *value, renumber);
      }
    }
    file_.WriteStream(object, dictionary, content.Stream, false);
  }

  // Resources name fonts, images, patterns and graphics states, which name
  // their own parts; never the page tree.
  for (std::size_t next = 0; next < toCopy.size(); ++next) {
    const int old = toCopy[next];
    const TPdfObject object = reader.Object(old);
    if (const TPdfValue* type = object.Value.Find("/Type");
        type != nullptr && (type->Text == "/Page" || type->Text == "/Pages"))
      FailUnreadableDrawing("resources that name a page");
    if (!object.IsStream) {
      std::string body;
      AppendPdfValue(body, object.Value, renumber);
      file_.WriteObject(numbers.at(old), body);
      continue;
    }
    std::string entries;
    for (std::size_t i = 0; i < object.Value.Keys.size(); ++i) {
      // WriteStream writes the length itself, and a second entry would repeat the key.
      if (object.Value.Keys[i] == "/Length") continue;
      entries += object.Value.Keys[i];
      entries += ' ';
      AppendPdfValue(entries, object.Value.Items[i], renumber);
    }
    file_.WriteStream(numbers.at(old), entries, object.Stream, false);
  }
}

}  // namespace docengine
