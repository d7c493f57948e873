// The DOCX writer fed with arbitrary texts, as the report generator uses it
// (see WordProcessorInput.h). Whatever the texts, the package must open,
// every part must be well-formed XML, and every text must read back from
// the body as written, less what XML cannot carry: control characters are
// left out, a lone surrogate becomes the replacement character.

#include <unzip.h>
#include <QXmlStreamReader>
#include <map>

#include "FuzzSupport.h"
#include "WordProcessorInput.h"
#include "docengine/DocxEngine.h"

namespace {

// What a reader shows of a text in the document.
QString visibleForm(const QString& text) {
  QString visible;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < 0x20 && c != u'\t' && c != u'\n') continue;
    if (c == 0xFFFE || c == 0xFFFF) continue;
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      visible += text[i];
      visible += text[++i];
    } else if (QChar::isSurrogate(c)) {
      visible += QChar(0xFFFD);
    } else {
      visible += text[i];
    }
  }
  return visible;
}

// The entries of a ZIP archive by name; empty when it cannot be read.
std::map<QString, QByteArray> unpack(const QString& file) {
  std::map<QString, QByteArray> entries;
  unzFile zip = unzOpen64(file.toLocal8Bit().constData());
  if (zip == nullptr) return entries;
  for (int found = unzGoToFirstFile(zip); found == UNZ_OK; found = unzGoToNextFile(zip)) {
    char name[512];
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip) != UNZ_OK)
      break;
    QByteArray data(static_cast<qsizetype>(info.uncompressed_size), Qt::Uninitialized);
    const int read = unzReadCurrentFile(zip, data.data(), static_cast<unsigned>(data.size()));
    const bool intact = unzCloseCurrentFile(zip) == UNZ_OK;  // checks the CRC
    FUZZ_CHECK(read == data.size() && intact,
               QStringLiteral("entry %1 does not read back").arg(QString::fromUtf8(name)));
    entries[QString::fromUtf8(name)] = data;
  }
  unzClose(zip);
  return entries;
}

// The text of the body's paragraphs, a line each: runs' texts, tabs and
// breaks as a reader shows them.
QString bodyText(const QByteArray& xml) {
  QString text;
  QXmlStreamReader reader(xml);
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) {
      if (reader.isEndElement() && reader.name() == u"p") text += u'\n';
      continue;
    }
    if (reader.name() == u"t")
      text += reader.readElementText();
    else if (reader.name() == u"tab")
      text += u'\t';
    else if (reader.name() == u"br")
      text += u'\n';
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzsupport::Init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto [file, written] =
      wordprocessorinput::WriteDocumentWith<TgtDOCXEngine>(input, QStringLiteral("fuzz.docx"));
  const std::map<QString, QByteArray> parts = unpack(file);
  FUZZ_CHECK(parts.count(QStringLiteral("word/document.xml")) == 1,
             QStringLiteral("the package has no body"));
  for (const auto& [name, xml] : parts) {
    if (!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels"))) continue;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
      reader.readNext();
    FUZZ_CHECK(!reader.hasError(), QStringLiteral("%1 is not well-formed: %2\n%3")
                                       .arg(name, reader.errorString(), QString::fromUtf8(xml)));
  }
  const QString visible = bodyText(parts.at(QStringLiteral("word/document.xml")));
  for (const QString& text : written.Plain)
    FUZZ_CHECK(visible.contains(visibleForm(text)),
               QStringLiteral("text not found: \"%1\" (%2)\n%3")
                   .arg(text, QString::fromLatin1(text.toUtf8().toHex()), visible));
  return 0;
}
