#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "pictures/PictureError.h"
#include "pictures/PictureKind.h"

#include "docengine/CairoHandles.h"
#include "docengine/RasterImage.h"

// A picture file of a report: a PNG image or a Windows metafile (placeable
// or standard WMF, EMF), told apart by its content, whatever its extension.
// Its natural size is given in whole pixels (see Width and Height); it can
// be drawn at any scale (metafiles as vector graphics)
// and rasterised at its natural size.
class TPicture {
 public:
  TPicture();
  ~TPicture();
  TPicture(TPicture&&) noexcept;
  TPicture& operator=(TPicture&&) noexcept;

  // Reads and checks the file. The natural size is taken at
  // `pixelsPerInch` (96 in the batch tool). Throws EPictureError, whose
  // message names the file and says why, when it cannot be used.
  void LoadFromFile(const QString& fileName, int pixelsPerInch = 96);
  // The same for bytes already in memory; `fileName` only names them in
  // messages.
  void LoadFromData(const QByteArray& data, const QString& fileName, int pixelsPerInch = 96);

  TPictureKind Kind() const { return kind_; }
  bool Empty() const { return kind_ == pkUnknown; }
  bool IsMetafile() const { return IsMetafileKind(kind_); }
  // An enhanced metafile (EMF).
  bool Enhanced() const { return kind_ == pkEnhancedMetafile; }
  // Natural size in pixels: a PNG's pixels; a placeable WMF's box times
  // PPI over its units per inch (rounded as MulDiv); an EMF's frame in
  // 0.01 mm at PPI; a standard WMF's window taken as 96 units per inch.
  int Width() const { return width_; }
  int Height() const { return height_; }
  const QString& FileName() const { return fileName_; }
  // The file's bytes as they were read.
  const QByteArray& Data() const { return data_; }

  // Draws the picture scaled to fill the rectangle, in the user space of
  // `cr`. Metafiles stay vector graphics (PDF surfaces get paths and text,
  // bitmaps inside them stay bitmaps); nothing is drawn outside the
  // rectangle, and the state of `cr` is left as it was.
  void Draw(cairo_t* cr, double left, double top, double right, double bottom) const;

  // A PNG's own pixels with their alpha, at its natural size; an empty
  // image for a metafile, which has no pixels of its own.
  TgtRasterImage Pixels() const;

  // A question a long playback asks now and then: false ends it early.
  using TGoOn = std::function<bool()>;

  // The picture on a white background, as an RGB24 image: width pixels
  // wide, its height in proportion (0: its natural size). A size beyond 100
  // megapixels falls back to the natural size; throws EPictureError when
  // that is beyond them too. A metafile's playback ends early when goOn
  // says no.
  docengine::TCairoSurface RasterizeToSurface(const TGoOn& goOn = {}, int width = 0) const;
  // Writes RasterizeToSurface(goOn, width) as a PNG file, replacing an
  // existing file in one step. Throws EPictureError naming the target on
  // failure. When goOn said no during the rasterising, nothing is written
  // and the result is false.
  bool SaveAsPng(const QString& fileName, const TGoOn& goOn = {}, int width = 0) const;

 private:
  void draw(cairo_t* cr, double left, double top, double right, double bottom,
            const TGoOn& goOn) const;

  struct TState;
  std::unique_ptr<TState> state_;
  TPictureKind kind_ = pkUnknown;
  int width_ = 0;
  int height_ = 0;
  QString fileName_;
  QByteArray data_;
};
