// The ZIP archive of document packages, read back by Python's zipfile and
// Info-ZIP's unzip.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include "common/TestSupport.h"
#include "docengine/DocumentError.h"
#include "docengine/output/ZipArchive.h"

using docengine::TZipArchive;
using docengine::TZipEntryDevice;

namespace {

// ZIP times count seconds in steps of two, so an even second is needed to read back unchanged.
const QDateTime kTime(QDate(2026, 6, 16), QTime(4, 0, 10), Qt::UTC);

// An archive of a small XML part, a plain part and a large one written in
// pieces of 64 KiB.
void writeArchive(const QString& path, qsizetype largeSize) {
  QFile file(path);
  // ASSERT_TRUE leaves only this function; the calling test goes on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  TZipArchive zip(file, path, kTime);
  zip.BeginEntry(QStringLiteral("word/document.xml"));
  // The device is given the archive and no entry name, so the XML has to be complete before the
  // next BeginEntry.
  TZipEntryDevice device(zip);
  QXmlStreamWriter xml(&device);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("w:document"));
  xml.writeTextElement(QStringLiteral("w:t"), QStringLiteral("Dam <North> & \u03b3"));
  xml.writeEndElement();
  xml.writeEndDocument();
  zip.BeginEntry(QStringLiteral("[Content_Types].xml"));
  zip.Write(QByteArray("<Types/>"));
  zip.BeginEntry(QStringLiteral("large.bin"), true);
  QByteArray piece(64 * 1024, 'x');
  // The last piece is cut to what is left: 20 MiB + 7 bytes make 320 full pieces and one of 7
  // bytes, and a size of 1000 makes one short piece.
  for (qsizetype written = 0; written < largeSize; written += piece.size())
    zip.Write(piece.constData(), std::min(piece.size(), largeSize - written));
  zip.Close();
}

TEST(ZipArchiveTest, ReadersFindEveryEntryWithItsBytesAndTime) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.zip"));
  constexpr qsizetype kLarge = 20 * 1024 * 1024 + 7;
  writeArchive(path, kLarge);

  // testzip reads each entry and checks its CRC; it returns None when all are good. The listing
  // then shows size, method (8 is deflate) and time.
  const testsupport::TRunResult listing = testsupport::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import sys, zipfile\n"
                      "z = zipfile.ZipFile(sys.argv[1])\n"
                      "print(z.testzip())\n"
                      "for i in z.infolist(): print(i.filename, i.file_size, i.compress_type, "
                      "'%d-%02d-%02d %02d:%02d:%02d' % i.date_time)\n"),
       path});
  ASSERT_EQ(listing.ExitCode, 0) << listing.Stderr.toStdString();
  // The 101 bytes count the gamma as two in UTF-8 and include the line end after the closing tag.
  EXPECT_EQ(QString::fromUtf8(listing.Stdout).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("None"),
                         QStringLiteral("word/document.xml 101 8 2026-06-16 04:00:10"),
                         QStringLiteral("[Content_Types].xml 8 8 2026-06-16 04:00:10"),
                         QStringLiteral("large.bin %1 8 2026-06-16 04:00:10").arg(kLarge)}));
  const testsupport::TRunResult part = testsupport::Run(
      QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("word/document.xml")});
  ASSERT_EQ(part.ExitCode, 0);
  EXPECT_EQ(QString::fromUtf8(part.Stdout),
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document><w:t>Dam "
                           "&lt;North&gt; &amp; \u03b3</w:t></w:document>\n"));
  // Repeated bytes deflate to far below a hundredth, so a stored entry would fail here.
  EXPECT_LT(QFileInfo(path).size(), kLarge / 100) << "deflated";
}

// Both archives get the same fixed time, so a difference could only come from something else that
// varies between runs.
TEST(ZipArchiveTest, TheSameContentMakesTheSameBytes) {
  QTemporaryDir dir;
  writeArchive(dir.filePath(QStringLiteral("1.zip")), 1000);
  writeArchive(dir.filePath(QStringLiteral("2.zip")), 1000);
  EXPECT_EQ(testsupport::ReadFile(dir.filePath(QStringLiteral("1.zip"))),
            testsupport::ReadFile(dir.filePath(QStringLiteral("2.zip"))));
}

TEST(ZipArchiveTest, AFullDiskIsAnErrorNamingTheFile) {
  // On Linux this device opens normally and fails each write for lack of space. Unbuffered, the
  // failure shows at the write itself and not at a later flush.
  QFile full(QStringLiteral("/dev/full"));
  ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
  try {
    // The name differs from the device's own, which shows that the message uses the path passed
    // in.
    TZipArchive zip(full, QStringLiteral("/r/Dam.docx"), kTime);
    zip.BeginEntry(QStringLiteral("word/document.xml"));
    // These bytes deflate to very little, so the error may come only at Close; the try block
    // covers both calls.
    zip.Write(QByteArray(1 << 20, 'x'));
    zip.Close();
    FAIL() << "no error";
  } catch (const EDocumentFileError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("\"/r/Dam.docx\"")))
        << e.what();
  }
}

}  // namespace
