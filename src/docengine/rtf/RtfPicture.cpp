#include "docengine/rtf/RtfPicture.h"

#include "docengine/DocumentError.h"
#include "docengine/rtf/RtfText.h"
#include "sharelib/Components/RegularFile.h"

#include <QFile>

namespace docengine {

namespace {

const QString kMarkerStart = QStringLiteral("#file=");

// Reads the file at path from offset on, as hexadecimal digits.
void appendFileHex(QByteArray& out, const QString& path, qint64 offset) {
  QFile file;
  QString error;
  if (!OpenRegularFile(file, path, error))
    throw EInOutError(QStringLiteral("Cannot open picture file \"%1\". %2").arg(path, error));
  if (offset > 0 && !file.seek(std::min(offset, file.size())))
    throw EInOutError(
        QStringLiteral("Cannot read picture file \"%1\". %2").arg(path, file.errorString()));
  constexpr qint64 kChunk = 1 << 20;
  QByteArray chunk;
  while (!file.atEnd()) {
    chunk = file.read(kChunk);
    if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
      throw EInOutError(
          QStringLiteral("Cannot read picture file \"%1\". %2").arg(path, file.errorString()));
    AppendHex(out, chunk.constData(), chunk.size());
  }
}

struct TMarker {
  QString Width;
  QString Height;
  QString Scale;
  QString Path;
};

TMarker parseMarker(QStringView marker) {
  QStringView rest = marker.mid(kMarkerStart.size());
  rest.chop(1);  // the closing "#"
  TMarker m;
  QString* fields[] = {&m.Width, &m.Height, &m.Scale};
  for (QString* field : fields) {
    const qsizetype comma = rest.indexOf(u',');
    if (comma < 0)
      throw EDocumentEngineError(QStringLiteral("Invalid picture marker \"%1\".").arg(marker));
    *field = rest.left(comma).toString();
    bool number = false;
    field->toInt(&number);
    if (!number)
      throw EDocumentEngineError(QStringLiteral("Invalid picture marker \"%1\".").arg(marker));
    rest = rest.mid(comma + 1);
  }
  m.Path = rest.toString();
  return m;
}

}  // namespace

void AppendHex(QByteArray& out, const char* data, qsizetype size) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const qsizetype start = out.size();
  out.resize(start + 2 * size);
  char* p = out.data() + start;
  for (qsizetype i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(data[i]);
    *p++ = kDigits[byte >> 4];
    *p++ = kDigits[byte & 0x0F];
  }
}

bool IsPictureMarker(QStringView text) {
  return text.startsWith(kMarkerStart) && text.endsWith(u'#') && text.size() > kMarkerStart.size();
}

void AppendMarkerPicture(QByteArray& out, QStringView marker) {
  const TMarker m = parseMarker(marker);
  const QByteArray w = m.Width.toLatin1();
  const QByteArray h = m.Height.toLatin1();
  const QByteArray s = m.Scale.toLatin1();
  const long long wi = m.Width.toLongLong();
  const long long hi = m.Height.toLongLong();
  const long long si = m.Scale.toLongLong();
  auto number = [](long long v) { return QByteArray::number(v); };
  if (marker.endsWith(u".PNG#", Qt::CaseInsensitive)) {
    out +=
        "{\\pict\\pngblip\\picw" + w + "\\pich" + h + "\\picscalex" + s + "\\picscaley" + s + "\r";
    appendFileHex(out, m.Path, 0);
  } else if (marker.endsWith(u".WMF#", Qt::CaseInsensitive)) {
    // The scale is the percentage itself, as for the other kinds: thirty
    // times it makes word processors draw the picture thirty times too big.
    out += "{\\pict\\wmetafile8\\picw" + w + "\\pich" + h + "\\picwgoal" + number(wi * 15) +
           "\\pichgoal" + number(hi * 15) + "\\picscalex" + number(si) + "\\picscaley" +
           number(si) + "\r";
    appendFileHex(out, m.Path, 22);
  } else {
    out += "{\\pict\\emfblip\\picw" + w + "\\pich" + h + "\\picscalex" + s + "\\picscaley" + s +
           "\\picwgoal" + number(wi * 15) + "\\pichgoal" + number(hi * 15) + "\r";
    appendFileHex(out, m.Path, 0);
  }
  out += "}";
}

void AppendPngPicture(QByteArray& out, const QByteArray& png, int pixelWidth, int pixelHeight,
                      double width, double height) {
  out += "{\\pict\\pngblip\\picw" + QByteArray::number(pixelWidth) + "\\pich" +
         QByteArray::number(pixelHeight) + "\\picwgoal" + QByteArray::number(Twips(width)) +
         "\\pichgoal" + QByteArray::number(Twips(height)) + "\r";
  AppendHex(out, png.constData(), png.size());
  out += "}";
}

}  // namespace docengine
