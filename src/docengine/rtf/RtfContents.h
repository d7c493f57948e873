#pragma once

#include <QByteArray>

#include "docengine/model/DocumentModel.h"
#include "docengine/rtf/RtfTables.h"

// The table of contents of an RTF document: a field over outline levels 1 to
// 3 with hyperlinked entries, which the reader's update rebuilds.
namespace docengine {

// The field as a caption that stands for it until the reader updates it:
// its first result is a hyperlink field carrying the caption, escaped like
// paragraph text, which goes between the two pieces.
inline constexpr const char* kContentsFieldStart =
    R"rtf(\par{\field\fldedit{\*\fldinst {\rtlch\fcs1 \af1 \ltrch\fcs0 \insrsid15927378  TOC \\o "1-3" \\h \\z \\u }}{\fldrslt {\field\fldedit{\*\fldinst {\rtlch\fcs1 \af1 \ltrch\fcs0\cs17\ul\cf2\lang1024\langfe1024\noproof\insrsid15927378\charrsid5206498  }{\rtlch\fcs1 \af1 \ltrch\fcs0 \lang1024\langfe1024\noproof\insrsid15927378 HYPERLINK \\l ")rtf";
inline constexpr const char* kContentsFieldEnd = R"rtf("}}}}}\par)rtf";

// The bytes a contents entry keeps for its page number: line feeds, which
// readers ignore, until the number is written over them.
inline constexpr int kPageNumberSlot = 10;

// Appends the paragraph of a contents entry, as laid out: the field's start
// before the first entry, the heading's text, a dotted leader to a right
// tab at width (pixels) and the page number, the field's end with the last
// entry. Each line is exactly as high as laid out, so that the word
// processor's pages stay those of the layout. Returns the offset in out of
// the entry's page-number slot.
qsizetype AppendContentsEntry(QByteArray& out, const TParagraphBlock& entry, TRtfTables& tables,
                              double width);

}  // namespace docengine
