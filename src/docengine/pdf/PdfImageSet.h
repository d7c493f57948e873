#pragma once

#include <map>
#include <memory>

#include "docengine/RasterImage.h"

namespace docengine {

class TPdfFile;

// The images of a document as image XObjects, each written once, when a
// page first shows it: the colours as RGB, a transparent image's alpha as a
// soft mask.
class TPdfImageSet {
 public:
  explicit TPdfImageSet(TPdfFile& file) : file_(file) {}

  // The image's index: resource /Im<n>. smooth: a reader interpolates its
  // pixels where it is scaled (as the first use of an image says).
  int Use(const std::shared_ptr<const TgtRasterImage>& image, bool smooth);
  int Object(int image) const { return objects_.at(image); }
  void Clear();

 private:
  TPdfFile& file_;
  // An image shown on several pages (a cell picture in every row) is
  // written once. Images are not kept alive for that: a picture chapter's
  // pixels go when its page is written. An entry whose image is gone names
  // an address that a new image may take.
  std::map<const TgtRasterImage*, std::pair<std::weak_ptr<const TgtRasterImage>, int>> indices_;
  std::map<int, int> objects_;
};

}  // namespace docengine
