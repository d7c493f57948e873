/*
 * Derives plain text, runs and bookmark names from the stored model.
 */
#include "docengine/model/DocumentModel.h"

namespace docengine {

QByteArray TParagraphText::ContentsBookmark(int entry) {
  return "_Toc" + QByteArray::number(entry + 1);
}

QString TParagraphText::PlainText() const {
  QString text;
  for (const TTextRun& run : Runs)
    text += run.Text;
  return text;
}

// Expects the ranges sorted and not overlapping: "H2O" with a range at 1 of length 1 gives "H",
// "2", "O". Empty text still yields one run, which carries the font.
std::vector<TTextRun> TTableCell::Runs() const {
  std::vector<TTextRun> runs;
  int at = 0;
  static const std::vector<TScriptRange> none;
  for (const TScriptRange& script : Scripts ? *Scripts : none) {
    if (script.Start > at) runs.push_back({Text.mid(at, script.Start - at), Style.Font});
    runs.push_back({Text.mid(script.Start, script.Length), Style.Font, script.Script});
    at = script.Start + script.Length;
  }
  if (at < Text.size() || runs.empty()) runs.push_back({Text.mid(at), Style.Font});
  return runs;
}

}  // namespace docengine
