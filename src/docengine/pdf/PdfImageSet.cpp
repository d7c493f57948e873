/*
 * Writes raster images as compressed image objects when first used and returns a small index for
 * later lookups. Use finds repeats by the image's address, checked against a weak pointer, and
 * Object turns the index into the object number.
 */
#include "docengine/pdf/PdfImageSet.h"

#include <string>

#include "docengine/pdf/Deflate.h"
#include "docengine/pdf/PdfFile.h"
#include "docengine/pdf/PdfSyntax.h"

namespace docengine {

void TPdfImageSet::Clear() {
  indices_.clear();
  objects_.clear();
}

int TPdfImageSet::Use(const std::shared_ptr<const TgtRasterImage>& image, bool smooth) {
  auto found = indices_.find(image.get());
  if (found != indices_.end() && !found->second.first.expired()) return found->second.second;
  // objects_ keeps its entries when images are destroyed, so its size is an index not yet taken.
  const int index = static_cast<int>(objects_.size());
  // Replaces a stale entry left at this address by a destroyed image.
  indices_.insert_or_assign(image.get(), std::make_pair(std::weak_ptr(image), index));

  const std::vector<std::uint32_t>& pixels = image->Pixels();
  std::string rgb;
  std::string alpha;
  rgb.reserve(pixels.size() * 3);
  alpha.reserve(pixels.size());
  bool transparent = false;
  // Alpha is the top byte: 0x80402010 gives the colours 40 20 10 and alpha 80, and makes the image
  // transparent.
  for (std::uint32_t p : pixels) {
    rgb += static_cast<char>((p >> 16) & 0xFF);
    rgb += static_cast<char>((p >> 8) & 0xFF);
    rgb += static_cast<char>(p & 0xFF);
    alpha += static_cast<char>(p >> 24);
    transparent |= (p >> 24) != 0xFF;
  }
  std::string size = "/Width ";
  AppendInteger(size, image->Width());
  size += "/Height ";
  AppendInteger(size, image->Height());
  size += "/BitsPerComponent 8";

  TDeflate deflate;
  const int object = file_.Reserve();
  // Colours and alpha smoothed alike, or the colours of transparent pixels
  // (black) show along the edges.
  if (smooth) size += "/Interpolate true";
  std::string dictionary = "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceRGB";
  // An opaque image gets no mask, and its alpha bytes are discarded.
  if (transparent) {
    const int mask = file_.Reserve();
    file_.WriteStream(mask, "/Type/XObject/Subtype/Image" + size + "/ColorSpace/DeviceGray",
                      deflate.Compress(alpha), true);
    dictionary += "/SMask ";
    AppendReference(dictionary, mask);
  }
  file_.WriteStream(object, dictionary, deflate.Compress(rgb), true);
  objects_.emplace(index, object);
  return index;
}

}  // namespace docengine
