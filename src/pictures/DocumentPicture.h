#pragma once

#include <memory>

#include "docengine/EnginePicture.h"
#include "pictures/Picture.h"

// A loaded picture as the document engine places it: metafiles drawn as
// vectors, PNG images with their pixels.
std::shared_ptr<const IgtPicture> DocumentPicture(TPicture picture);
