#pragma once

// The bounds of the report options, as the page settings and font dialogs
// keep them; the batch tool's options and the settings file are held to
// the same.

// A page side or a margin, in pixels (96 to the inch): 200 inches, the
// 14,400 points of the longest PDF page that viewers open.
constexpr double kLongestLengthPx = 19200;
// Font sizes in points.
constexpr int kSmallestFontSize = 1;
constexpr int kLargestFontSize = 1638;
