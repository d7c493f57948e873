#pragma once

#include <cairo.h>

#include "pictures/decoders/ByteReader.h"
#include "pictures/gdi/Geometry.h"
#include "pictures/gdi/MetafileHeader.h"
#include "pictures/gdi/PlaybackLimits.h"

namespace metafile {

// Plays a Windows metafile so that `frame` (in metafile units: the
// placeable box, or the window a standard metafile sets) fills
// `outputRect`. `unitsPerInch` serves the metric mapping modes.
void PlayWmf(TByteView data, const TWmfHeader& header, const TRectD& frame, int unitsPerInch,
             cairo_t* cr, const TRectD& outputRect, double hairline,
             const TPlaybackLimits& limits = TPlaybackLimits());

// The window a standard (non-placeable) metafile sets up, from its first
// SETWINDOWORG and SETWINDOWEXT records; false when it sets none.
bool StandardWmfFrame(TByteView data, const TWmfHeader& header, TRectD& frame);

}  // namespace metafile
