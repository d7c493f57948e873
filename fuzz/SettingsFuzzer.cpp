// The settings file reader on arbitrary files. Whatever a file holds, the
// model it leaves must be written back as a file that reads to the same
// model: a settings file the program wrote itself is never lost.

#include "FuzzSupport.h"
#include "settings/CfgFile.h"
#include "settings/Models.h"
#include "settings/PageSettings.h"

namespace {

QByteArray loadAndSerialize(const TXmlElement& root) {
  TReportModel model;
  TStandardPageSizes sizes;
  TCfgFile::LoadFromNode(root, model, sizes);
  return TCfgFile::Serialize(model, sizes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzsupport::Init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Through the file, as the program reads it.
  const QString path = fuzzsupport::WorkPath(QStringLiteral("config.xml"));
  fuzzsupport::WriteFile(path, fuzzsupport::Bytes(data, size));
  {
    TReportModel model;
    TStandardPageSizes sizes;
    TCfgFile(path).Load(model, sizes);
  }

  const TXmlParseResult parsed = ParseXmlTree(fuzzsupport::Bytes(data, size));
  if (!parsed.Root) return 0;
  const QByteArray written = loadAndSerialize(*parsed.Root);
  const TXmlParseResult reread = ParseXmlTree(written);
  FUZZ_CHECK(reread.Root != nullptr, QString::fromUtf8(written) + reread.ErrorText);
  const QByteArray rewritten = loadAndSerialize(*reread.Root);
  FUZZ_CHECK(rewritten == written,
             QString::fromUtf8(written) + QStringLiteral("\n---\n") + QString::fromUtf8(rewritten));
  return 0;
}
