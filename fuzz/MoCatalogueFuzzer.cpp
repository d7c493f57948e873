// The catalogue reader on arbitrary files (a catalogue placed beside the
// program is outside input). Whatever a file holds, the reader refuses it
// with a reason or answers every look-up, and a plural look-up always picks
// one of the forms of its translation.

#include "FuzzSupport.h"
#include "sharelib/translate/MoCatalogue.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzsupport::Init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QString reason;
  const auto catalogue = TMoCatalogue::Parse(fuzzsupport::Bytes(data, size), &reason);
  if (!catalogue) {
    FUZZ_CHECK(!reason.isEmpty(), QStringLiteral("a refusal without a reason"));
    return 0;
  }
  catalogue->DeclaresUtf8();
  for (const QString& key : catalogue->Keys()) {
    catalogue->Lookup(key);
    for (unsigned long n : {0ul, 1ul, 2ul, 5ul, 11ul, 21ul, 101ul, 4294967295ul})
      catalogue->LookupPlural(key, key, n);
  }
  const int forms = catalogue->PluralForms().Count();
  for (unsigned long n = 0; n < 200; ++n) {
    const int form = catalogue->PluralForms().FormFor(n);
    FUZZ_CHECK(form >= 0 && form < forms, QStringLiteral("form %1 of %2").arg(form).arg(forms));
  }
  return 0;
}
