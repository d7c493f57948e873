#pragma once

#include <cairo.h>

#include "pictures/decoders/ByteReader.h"
#include "pictures/gdi/Geometry.h"
#include "pictures/gdi/MetafileHeader.h"
#include "pictures/gdi/PlaybackLimits.h"

namespace metafile {

// Plays an enhanced metafile so that its frame fills `outputRect` of the
// context's user space. `hairline` is one pixel of the picture's natural
// size in output units (the width of cosmetic pens).
void PlayEmf(TByteView data, const TEmfHeader& header, cairo_t* cr, const TRectD& outputRect,
             double hairline, const TPlaybackLimits& limits = TPlaybackLimits());

}  // namespace metafile
