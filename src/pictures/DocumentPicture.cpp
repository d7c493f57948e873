#include "pictures/DocumentPicture.h"

namespace {

class TDocumentPicture final : public IgtPicture {
 public:
  explicit TDocumentPicture(TPicture picture) : picture_(std::move(picture)) {}
  double NaturalWidth() const override { return picture_.Width(); }
  double NaturalHeight() const override { return picture_.Height(); }
  void Draw(cairo_t* cr, const TgtRect& target) const override {
    picture_.Draw(cr, target.Left, target.Top, target.Right, target.Bottom);
  }

 private:
  TPicture picture_;
};

}  // namespace

std::shared_ptr<const IgtPicture> DocumentPicture(TPicture picture) {
  return std::make_shared<TDocumentPicture>(std::move(picture));
}
