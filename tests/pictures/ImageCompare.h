#pragma once

#include <cairo.h>

// A tolerant comparison of two renders of one picture, made for renders by
// different programs: fonts of other widths, antialiasing and a pixel or
// two of offset must pass, missing or misplaced text, wrong colours and
// missing shapes must not.
//
// Both images are reduced to blocks of 4 x 4 pixels (their mean colours).
// A block that is not background is "ink"; an ink block matches when the
// other image has a block of nearly the same colour near the same place
// (three blocks along a line, one across). The result is the worst share of
// unmatched ink blocks over the cells of a 3 x 3 grid and over both
// directions (0 = alike, 1 = nothing in common), so that a label missing in
// one corner counts as much as a shape missing in the middle.
namespace testpictures {

// Compares `ours` (its whole area) with the same-sized area of `reference`
// whose top-left corner is (x, y).
double InkMismatch(cairo_surface_t* ours, cairo_surface_t* reference, int x, int y);

// The smallest mismatch over placements of `ours` within `slack` pixels of
// (x, y) in `reference`.
double BestInkMismatch(cairo_surface_t* ours, cairo_surface_t* reference, int x, int y, int slack);

}  // namespace testpictures
