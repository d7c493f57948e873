#include "docengine/pdf/PdfFormSet.h"

#include <charconv>
#include <map>
#include <string>

#include "docengine/pdf/PdfFile.h"
#include "docengine/pdf/PdfObjectReader.h"
#include "docengine/pdf/PdfSyntax.h"

namespace docengine {

namespace {

double numberOf(const TPdfValue& value) {
  double number = 0;
  if (value.Kind != TPdfValue::TKind::Atom ||
      std::from_chars(value.Text.data(), value.Text.data() + value.Text.size(), number).ec !=
          std::errc())
    FailUnreadableDrawing("a number was expected");
  return number;
}

// The document's first page; a page tree may nest.
TPdfValue firstPage(const TPdfObjectReader& reader) {
  const TPdfValue* root = reader.Trailer().Find("/Root");
  if (root == nullptr) FailUnreadableDrawing("no catalog");
  const TPdfValue catalog = reader.Resolve(*root);
  const TPdfValue* pages = catalog.Find("/Pages");
  if (pages == nullptr) FailUnreadableDrawing("no pages");
  TPdfValue node = reader.Resolve(*pages);
  for (int depth = 0; depth < 16; ++depth) {
    const TPdfValue* kids = node.Find("/Kids");
    if (kids == nullptr) return node;
    const TPdfValue list = reader.Resolve(*kids);
    if (list.Kind != TPdfValue::TKind::Array || list.Items.empty())
      FailUnreadableDrawing("no pages");
    node = reader.Resolve(list.Items.front());
  }
  FailUnreadableDrawing("no pages");
}

}  // namespace

TPdfForm TPdfFormSet::Add(std::string_view pdf) {
  const TPdfObjectReader reader(pdf);
  const TPdfValue page = firstPage(reader);
  const TPdfValue* mediaBox = page.Find("/MediaBox");
  if (mediaBox == nullptr) FailUnreadableDrawing("a page without a size");
  const TPdfValue box = reader.Resolve(*mediaBox);
  if (box.Kind != TPdfValue::TKind::Array || box.Items.size() != 4)
    FailUnreadableDrawing("a page without a size");
  double corners[4];
  for (std::size_t i = 0; i < 4; ++i)
    corners[i] = numberOf(reader.Resolve(box.Items[i]));

  // Objects the form reaches take new numbers as they are met, and are
  // copied after it.
  std::map<int, int> numbers;
  std::vector<int> toCopy;
  auto renumber = [this, &numbers, &toCopy](int old) {
    auto [entry, added] = numbers.try_emplace(old, 0);
    if (added) {
      entry->second = file_.Reserve();
      toCopy.push_back(old);
    }
    return entry->second;
  };

  const TPdfValue* contents = page.Find("/Contents");
  if (contents == nullptr || contents->Kind != TPdfValue::TKind::Reference)
    FailUnreadableDrawing("a page without one content stream");
  const TPdfObject content = reader.Object(contents->Object);
  if (!content.IsStream) FailUnreadableDrawing("a page without one content stream");

  std::string dictionary = "/Type/XObject/Subtype/Form/BBox[";
  for (std::size_t i = 0; i < 4; ++i) {
    if (i > 0) dictionary += ' ';
    AppendNumber(dictionary, corners[i], 3);
  }
  dictionary += ']';
  if (const TPdfValue* resources = page.Find("/Resources")) {
    dictionary += "/Resources ";
    AppendPdfValue(dictionary, *resources, renumber);
  }
  for (const char* key : {"/Filter", "/DecodeParms"}) {
    if (const TPdfValue* value = content.Value.Find(key)) {
      dictionary += key;
      dictionary += ' ';
      AppendPdfValue(dictionary, *value, renumber);
    }
  }
  const int form = file_.Reserve();
  file_.WriteStream(form, dictionary, content.Stream, false);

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
      if (object.Value.Keys[i] == "/Length") continue;
      entries += object.Value.Keys[i];
      entries += ' ';
      AppendPdfValue(entries, object.Value.Items[i], renumber);
    }
    file_.WriteStream(numbers.at(old), entries, object.Stream, false);
  }

  objects_.push_back(form);
  return {static_cast<int>(objects_.size() - 1), corners[0], corners[1], corners[2] - corners[0],
          corners[3] - corners[1]};
}

}  // namespace docengine
