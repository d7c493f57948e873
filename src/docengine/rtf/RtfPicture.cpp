/*
 * Writes picture data into RTF \pict groups as hexadecimal digits. Both picture functions first
 * write a header with the format, the size and either a scale or a size to show, then pass the
 * bytes to AppendHex and close the group. The data is not decoded, so the sizes are taken as
 * given.
 */
#include "docengine/rtf/RtfPicture.h"

#include <algorithm>

#include "docengine/rtf/RtfText.h"

namespace docengine {

namespace {

constexpr int kPlaceableHeaderSize = 22;

}  // namespace

void AppendHex(QByteArray& out, const char* data, qsizetype size) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const qsizetype start = out.size();
  // Grows the buffer once, two digits per byte. This may move its memory, so data must not point
  // into out.
  out.resize(start + 2 * size);
  char* p = out.data() + start;
  for (qsizetype i = 0; i < size; ++i) {
    // A plain char may be signed; a byte from 0x80 up would then give a negative index into the
    // digits.
    const auto byte = static_cast<unsigned char>(data[i]);
    *p++ = kDigits[byte >> 4];
    *p++ = kDigits[byte & 0x0F];
  }
}

void AppendEmbeddedPicture(QByteArray& out, const TgtPictureData& picture) {
  auto number = [](long long v) { return QByteArray::number(v); };
  const QByteArray w = number(picture.Width);
  const QByteArray h = number(picture.Height);
  const QByteArray s = number(picture.ScalePercent);
  const QByteArray wGoal = number(Twips(picture.Width));
  const QByteArray hGoal = number(Twips(picture.Height));
  qsizetype offset = 0;
  // Each case opens the group that is closed at the end, so a new format needs a case of its own.
  // The "\r" ends the last number: without it, \picscaley100 followed by the digits 89 would read
  // as 10089.
  switch (picture.Format) {
    case TgtPictureFormat::Png:
      out += "{\\pict\\pngblip\\picw" + w + "\\pich" + h + "\\picscalex" + s + "\\picscaley" + s +
             "\r";
      break;
    case TgtPictureFormat::PlaceableWmf:
    case TgtPictureFormat::Wmf:
      // The scale is the percentage itself, as for the other kinds: thirty
      // times it makes word processors draw the picture thirty times too big.
      out += "{\\pict\\wmetafile8\\picw" + w + "\\pich" + h + "\\picwgoal" + wGoal + "\\pichgoal" +
             hGoal + "\\picscalex" + s + "\\picscaley" + s + "\r";
      // RTF holds the metafile itself, without the placeable header.
      if (picture.Format == TgtPictureFormat::PlaceableWmf)
        offset = std::min<qsizetype>(kPlaceableHeaderSize, picture.Data.size());
      break;
    case TgtPictureFormat::Emf:
      out += "{\\pict\\emfblip\\picw" + w + "\\pich" + h + "\\picscalex" + s + "\\picscaley" + s +
             "\\picwgoal" + wGoal + "\\pichgoal" + hGoal + "\r";
      break;
  }
  // The offset never exceeds the data: a placeable metafile of only 10 bytes gives offset 10 and
  // no digits.
  AppendHex(out, picture.Data.constData() + offset, picture.Data.size() - offset);
  out += "}";
}

void AppendPngPicture(QByteArray& out, const QByteArray& png, int pixelWidth, int pixelHeight,
                      double width, double height) {
  // No scale is written; the goal size alone sets the shown size. An image 200 pixels wide shown
  // at 100 gets \picw200 and \picwgoal1500.
  out += "{\\pict\\pngblip\\picw" + QByteArray::number(pixelWidth) + "\\pich" +
         QByteArray::number(pixelHeight) + "\\picwgoal" + QByteArray::number(Twips(width)) +
         "\\pichgoal" + QByteArray::number(Twips(height)) + "\r";
  AppendHex(out, png.constData(), png.size());
  out += "}";
}

}  // namespace docengine
