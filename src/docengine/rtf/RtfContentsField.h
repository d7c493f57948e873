#pragma once

// The RTF that stands in place of the contents paragraph: a table-of-contents
// field over outline levels 1 to 3 with hyperlinked entries, whose first
// result is a hyperlink field carrying the caption. The caption, escaped like
// paragraph text, goes between the two pieces.
namespace docengine {

inline constexpr const char* kContentsFieldStart =
    R"rtf(\par{\field\fldedit{\*\fldinst {\rtlch\fcs1 \af1 \ltrch\fcs0 \insrsid15927378  TOC \\o "1-3" \\h \\z \\u }}{\fldrslt {\field\fldedit{\*\fldinst {\rtlch\fcs1 \af1 \ltrch\fcs0\cs17\ul\cf2\lang1024\langfe1024\noproof\insrsid15927378\charrsid5206498  }{\rtlch\fcs1 \af1 \ltrch\fcs0 \lang1024\langfe1024\noproof\insrsid15927378 HYPERLINK \\l ")rtf";
inline constexpr const char* kContentsFieldEnd = R"rtf("}}}}}\par)rtf";

}  // namespace docengine
