#pragma once

// The bounds of the report options, as the page settings and font dialogs
// keep them; the batch tool's options and the settings file are held to
// the same.

// A page side or a margin, in pixels (96 to the inch): about 5.3 m.
constexpr double kLongestLengthPx = 20000;
// Font sizes in points.
constexpr int kSmallestFontSize = 1;
constexpr int kLargestFontSize = 1638;
