// The RTF writer fed with arbitrary texts, as the report generator uses it
// (see WordProcessorInput.h). Whatever the texts, the document must stay
// well-formed (balanced groups, specials escaped), and every text must read
// back exactly as written, less the control characters that RTF text cannot
// carry.

#include "FuzzSupport.h"
#include "WordProcessorInput.h"
#include "common/RtfTokens.h"
#include "docengine/RtfEngine.h"

namespace {

// What a reader shows of a text that reached the document unconverted.
QString visibleForm(const QString& text) {
  QString visible;
  for (const QChar c : text)
    if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n') visible += c;
  return visible;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzsupport::Init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto [file, written] =
      wordprocessorinput::WriteDocumentWith<TgtRTFEngine>(input, QStringLiteral("fuzz.rtf"));
  const QByteArray rtf = fuzzsupport::ReadFile(file);
  const TRtfDocument document = ParseRtf(rtf);
  FUZZ_CHECK(document.Balanced, QString::fromLatin1(rtf));
  for (const char c : rtf)
    FUZZ_CHECK(c > 0 && c != '\0', QStringLiteral("a byte beyond ASCII in the RTF"));
  const QString visible = document.VisibleText();
  for (const QString& text : written.Plain)
    FUZZ_CHECK(
        visible.contains(visibleForm(text)),
        QStringLiteral("text not found: \"%1\" (%2)\n%3")
            .arg(text, QString::fromLatin1(text.toUtf8().toHex()), QString::fromLatin1(rtf)));
  return 0;
}
