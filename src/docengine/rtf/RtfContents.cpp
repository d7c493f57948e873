/*
 * Writes one contents entry as a paragraph with a hyperlink field around its text and a page
 * reference inside that. The outer contents field spans several calls, opened by entry 0 and
 * closed by the last entry, so entries must be written in order.
 */
#include "docengine/rtf/RtfContents.h"

#include <algorithm>

#include "docengine/rtf/RtfText.h"

namespace docengine {

qsizetype AppendContentsEntry(QByteArray& out, const TParagraphBlock& entry, TRtfTables& tables,
                              double width) {
  const TParagraphText& text = *entry.Text;
  if (text.ContentsEntry == 0)
    out +=
        "\\pard\\plain{\\field\\fldedit{\\*\\fldinst  TOC \\\\o \"1-3\" \\\\h \\\\z \\\\u }"
        "{\\fldrslt ";
  double lineHeight = 0;
  for (const TTextLine& line : entry.Lines)
    lineHeight = std::max(lineHeight, line.Ascent + line.Descent);
  out += "\\pard\\plain\\ql";
  if (text.SpaceBefore > 0) out += "\\sb" + QByteArray::number(Twips(text.SpaceBefore));
  // A negative \sl makes the line height exact.
  out += "\\sl-" + QByteArray::number(Twips(lineHeight)) + "\\slmult0\\tqr\\tldot\\tx" +
         QByteArray::number(Twips(width));
  out += tables.CharacterFormat(text.Runs.empty() ? text.Font : text.Runs.front().Font);
  const QByteArray bookmark = TParagraphText::ContentsBookmark(text.ContentsEntry);
  out += "{\\field{\\*\\fldinst  HYPERLINK \\\\l \"" + bookmark + "\" }{\\fldrslt ";
  for (const TTextRun& run : text.Runs)
    AppendRtfScript(out, run.Text, run.Script);
  out += "\\tab {\\field{\\*\\fldinst  PAGEREF " + bookmark + " \\\\h }{\\fldrslt ";
  // The offset counts from the start of out; the caller adds the place where out lands in the
  // body.
  const qsizetype slot = out.size();
  out += QByteArray(kPageNumberSlot, '\n');
  // Closes the result and field groups of PAGEREF, then those of HYPERLINK.
  out += "}}}}";
  // The field ends inside its last paragraph, as word processors write it.
  if (text.LastContentsEntry) out += "}}";
  out += "\\par\n";
  return slot;
}

}  // namespace docengine
