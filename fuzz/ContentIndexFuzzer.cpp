// The content index reader on arbitrary index files, in a content directory
// that holds the kinds of chapter files a hostile index can point at: a
// table, a picture, a folder, a FIFO and a link that leads out of the
// directory. No chapter may name a file outside the directory, nothing may
// block on the FIFO, and the estimates stay finite.

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "FuzzSupport.h"
#include "content/ReadOnlyFile.h"
#include "content/XMLParser.h"

namespace {

QString contentDir() {
  return fuzzsupport::WorkPath(QStringLiteral("content"));
}

void makeContentDirectory() {
  const QString dir = contentDir();
  QDir().mkpath(dir + QStringLiteral("/tables"));
  QDir().mkpath(dir + QStringLiteral("/folder.txt"));
  fuzzsupport::WriteFile(dir + QStringLiteral("/tables/a.txt"), "Name\tValue\r\nx\t1\r\n");
  fuzzsupport::WriteFile(dir + QStringLiteral("/picture.png"), "\x89PNG\r\n\x1a\n");
  fuzzsupport::WriteFile(fuzzsupport::WorkPath(QStringLiteral("outside.txt")), "secret\t1\r\n");
  QFile::link(fuzzsupport::WorkPath(QStringLiteral("outside.txt")),
              dir + QStringLiteral("/link.txt"));
  ::mkfifo(QFile::encodeName(dir + QStringLiteral("/fifo.txt")).constData(), 0600);
}

bool insideContent(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return true;
  // The directory itself (an empty "File") is no way out of it.
  const QString canonical = info.canonicalFilePath();
  const QString directory = QFileInfo(contentDir()).canonicalFilePath();
  return canonical == directory || canonical.startsWith(directory + QLatin1Char('/'));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzsupport::Init(argc, argv);
  makeContentDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString index = contentDir() + QStringLiteral("/content.xml");
  fuzzsupport::WriteFile(index, fuzzsupport::Bytes(data, size));
  TXMLParser parser;
  try {
    parser.ReadIndex(index, size % 2 == 0 ? etRTF : etHTML);
  } catch (const EContentIndexError&) {
    return 0;
  } catch (const EFOpenError& e) {
    fuzzsupport::Fail("the index itself can be opened", e.Message());
  }
  for (const auto& chapter : parser.Chapters()) {
    FUZZ_CHECK(insideContent(chapter->FileName()), chapter->FileName());
    FUZZ_CHECK(std::isfinite(chapter->SizeEstimate()) && chapter->SizeEstimate() >= 0,
               chapter->FileName());
    FUZZ_CHECK(chapter->RowEstimate() >= 0, chapter->FileName());
  }
  return 0;
}
