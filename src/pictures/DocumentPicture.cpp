/*
 * Adapts a loaded picture to the document engine's interface. Size and drawing are passed straight
 * to the picture it owns, while PNG pixels are converted on first request and kept for later ones.
 */
#include "pictures/DocumentPicture.h"

#include <mutex>

namespace {

class TDocumentPicture final : public IgtPicture {
 public:
  explicit TDocumentPicture(TPicture picture) : picture_(std::move(picture)) {}
  double NaturalWidth() const override { return picture_.Width(); }
  double NaturalHeight() const override { return picture_.Height(); }
  void Draw(cairo_t* cr, const TgtRect& target) const override {
    picture_.Draw(cr, target.Left, target.Top, target.Right, target.Bottom);
  }
  // Converted when first asked: a writer that draws through cairo never
  // needs a second copy of the pixels.
  const TgtRasterImage* OwnPixels() const override {
    // A metafile has no pixels of its own to offer, only drawing.
    if (picture_.Kind() != pkPng) return nullptr;
    // Simultaneous first calls on the shared object convert once; the returned pointer lives as
    // long as this object.
    std::call_once(converted_, [this] { pixels_ = picture_.Pixels(); });
    return &pixels_;
  }
  bool SmoothsOwnPixels() const override { return true; }

 private:
  TPicture picture_;
  mutable std::once_flag converted_;
  mutable TgtRasterImage pixels_;
};

}  // namespace

std::shared_ptr<const IgtPicture> DocumentPicture(TPicture picture) {
  return std::make_shared<TDocumentPicture>(std::move(picture));
}
