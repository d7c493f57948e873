/*
 * Checks a text reader that recognises the encoding of a file, hands out its lines and holds a
 * shared lock while open. Many of the tests write bytes into a directory of their own, read them
 * back through readLines and compare the result with a literal list or with referenceLines, a
 * plain splitter that works on the whole decoded text. That second splitter makes it possible to
 * use inputs too large to spell out. The remaining tests drive a reader by hand to check its
 * states, its errors and its locking.
 */
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include "content/ContentTestFiles.h"
#include "content/ReadOnlyFile.h"
#include "content/TextDecoding.h"
#include "content/VorTextFile.h"

namespace {

QStringList readLines(const QString& path, TTextFileEncoding* encoding = nullptr) {
  TVorTextFile reader(path);
  reader.Open();
  // Taken before the first line is read, so the encoding has to be known as soon as Open returns,
  // even for an empty file.
  if (encoding) *encoding = reader.Encoding();
  QStringList lines;
  while (!reader.Eof())
    lines << reader.ReadLn();
  return lines;
}

// The lines of a text decoded at once, split as the reader splits them.
QStringList referenceLines(QString text) {
  // Only one closing Ctrl+Z goes: "a\x1a\x1a" keeps its first one, and one inside the text is an
  // ordinary character.
  if (text.endsWith(QChar(0x1A))) text.chop(1);
  QStringList lines;
  qsizetype pos = 0;
  const qsizetype n = text.size();
  auto isEnd = [&](qsizetype i) { return text[i] == u'\r' || text[i] == u'\n'; };
  // A line end closes a line but opens no new one, so "a\n\n" gives "a" and "" without a third
  // line, and an empty text gives no lines.
  while (pos < n) {
    qsizetype end = pos;
    while (end < n && !isEnd(end))
      ++end;
    lines << text.mid(pos, end - pos);
    pos = end;
    if (pos >= n) break;
    const QChar first = text[pos++];
    if (pos >= n) break;
    const QChar second = text[pos++];
    // Only two different characters form one line end. Otherwise the second is given back: in
    // "a\r\rb" pos runs to 3 and returns to 2, so the next round stops at once on the second "\r"
    // and adds an empty line.
    if (!((first == u'\r' && second == u'\n') || (first == u'\n' && second == u'\r'))) --pos;
  }
  return lines;
}

// The default suits unmarked files, where stray bytes are read as Windows-1252. For a file with
// the UTF-8 mark the caller passes iuReplacement and leaves the mark out of the bytes.
QString decodeWhole(const QByteArray& bytes, TInvalidUtf8 invalid = iuWindows1252) {
  QString text;
  AppendUtf8(bytes.constData(), bytes.size(), true, invalid, text);
  return text;
}

struct TEncodingCase {
  QByteArray Bytes;
  TTextFileEncoding Encoding;
  QStringList Lines;
};

// Two of the three bytes of the UTF-8 mark are no mark but text. The "abcd" case pairs bytes low
// byte first: 0x61 0x62 gives U+6261. A character cut off after a UTF-8 mark gives one U+FFFD for
// each byte left.
TEST(VorTextFile, RecognisesTheEncodingByItsMark) {
  const QString euro = QString::fromUtf16(u"\u20AC");
  const TEncodingCase cases[] = {
      {"", teAnsi, {}},
      {"\xFF\xFE", teUtf16, {}},
      {"\xEF\xBB\xBF", teUtf8, {}},
      {"\xEF\xBB", teAnsi, {QString::fromUtf16(u"\u00EF\u00BB")}},
      {Utf8WithMark(euro + "1"), teUtf8, {euro + "1"}},
      {Utf16WithMark(euro + "1"), teUtf16, {euro + "1"}},
      // UTF-8 after a UTF-16 mark is still read as UTF-16 code units.
      {QByteArray("\xFF\xFE") + "abcd", teUtf16, {QString::fromUtf16(u"\u6261\u6463")}},
      // An odd last byte after the UTF-16 mark is lost.
      {QByteArray("\xFF\xFE"
                  "a\0b",
                  5),
       teUtf16,
       {"a"}},
      // Big-endian UTF-16 with its mark, in both planes; unmarked UTF-8 is
      // ANSI, stray bytes Windows-1252.
      {QByteArray("\xFE\xFF\x20\xAC\0a\0\r\0\n\xD8\x3D\xDE\x00", 14),
       teUtf16BigEndian,
       {euro + "a", QString::fromUtf16(u"\U0001F600")}},
      {"caf\xC3\xA9 caf\xE9", teAnsi, {QString::fromUtf16(u"caf\u00E9 caf\u00E9")}},
      // A NUL byte is an ordinary character.
      {QByteArray("a\0b", 3), teAnsi, {QString("a") + QChar(0) + "b"}},
      {Utf8WithMark("x") + "\xE2\x82", teUtf8, {QString::fromUtf16(u"x\uFFFD\uFFFD")}},
  };
  TContentDir dir;
  for (const TEncodingCase& c : cases) {
    SCOPED_TRACE(c.Bytes.toHex().toStdString());
    TTextFileEncoding encoding = teUtf16;
    EXPECT_EQ(readLines(dir.Write("t.txt", c.Bytes), &encoding), c.Lines);
    EXPECT_EQ(encoding, c.Encoding);
  }
}

// The literals are broken after \x1a because C++ would take the "c" that follows as a further hex
// digit.
TEST(VorTextFile, LineEndsAndTheEndOfFileMark) {
  const struct {
    QByteArray Bytes;
    QStringList Lines;
  } cases[] = {
      {"a\r\nb", {"a", "b"}},
      {"a\n\rb", {"a", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r\n", {"a", "b"}},
      {"a\n\n", {"a", ""}},
      {"\r", {""}},
      {"a\tb\x1a"
       "c\x1a",
       {"a\tb\x1a"
        "c"}},
      {"a\x1a\x1a", {"a\x1a"}},
      {"\x1a", {}},
  };
  TContentDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Bytes.toHex().toStdString());
    EXPECT_EQ(readLines(dir.Write("t.txt", c.Bytes)), c.Lines);
    // These bytes are all ASCII, so the UTF-8 mark may change the encoding but not the lines.
    EXPECT_EQ(readLines(dir.Write("u8.txt", QByteArray("\xEF\xBB\xBF") + c.Bytes)), c.Lines);
  }
}

TEST(VorTextFile, ReadCharAndErrors) {
  TContentDir dir;
  const QString path = dir.Write("t.txt", "ab");
  TVorTextFile reader(path);
  EXPECT_FALSE(reader.IsOpen());
  try {
    reader.Eof();
    // FAIL() returns from the test and throws nothing, so the handler below cannot swallow it.
    FAIL() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.Message(), QString("File \"%1\" is not open for reading.").arg(path));
  }
  reader.Open();
  try {
    reader.Open();
    FAIL() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.Message(), QString("File \"%1\" is already open.").arg(path));
  }
  EXPECT_EQ(reader.ReadChar(), QChar(u'a'));
  // ReadChar and ReadLn share one position, so only the rest of the line is left here.
  EXPECT_EQ(reader.ReadLn(), "b");
  EXPECT_TRUE(reader.Eof());
  try {
    reader.ReadChar();
    FAIL() << "no error";
  } catch (const EEndOfFileError& error) {
    EXPECT_EQ(error.Message(), QString("No more data in file \"%1\".").arg(path));
  }
  EXPECT_THROW(reader.ReadLn(), EEndOfFileError);
  reader.Close();
  // Closing a closed reader has to be harmless.
  reader.Close();
  EXPECT_THROW(reader.Eof(), EInOutError);
  reader.Open();  // decodes the file afresh
  EXPECT_EQ(reader.ReadLn(), "ab");

  TVorTextFile empty(dir.Write("empty.txt", ""));
  empty.Open();
  EXPECT_TRUE(empty.Eof());
  EXPECT_THROW(empty.ReadLn(), EEndOfFileError);
}

TEST(VorTextFile, FilesThatCannotBeReadGiveOneLineNamingThem) {
  TContentDir dir;
  const QString fifo = dir.Path("fifo.txt");
  // Opening a FIFO for reading normally waits for a writer. None comes here, so a plain blocking
  // open would hang the test.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString cases[] = {dir.Path("missing.txt"), dir.MakeDir("folder.txt"), fifo};
  for (const QString& path : cases) {
    TVorTextFile reader(path);
    try {
      reader.Open();  // a FIFO must not block
      FAIL() << "opened " << path.toStdString();
    } catch (const EFOpenError& error) {
      EXPECT_TRUE(error.Message().startsWith(QString("Cannot open file \"%1\". ").arg(path)));
      EXPECT_FALSE(error.Message().contains(u'\n'));
    }
    EXPECT_FALSE(reader.IsOpen());
  }
}

TEST(VorTextFile, HoldsASharedLockWhileOpen) {
  TContentDir dir;
  const QString path = dir.Write("t.txt", "a");
  QFile writer(path);
  // flock locks belong to the open file, not to the process, so this handle can conflict with the
  // readers below although all live in one process.
  ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
  {
    TVorTextFile reader(path);
    reader.Open();
    EXPECT_NE(::flock(writer.handle(), LOCK_EX | LOCK_NB), 0);  // a locking writer must wait
    TVorTextFile second(path);
    EXPECT_NO_THROW(second.Open());  // others may still read
  }
  // Succeeds only if both readers gave up their locks when the block destroyed them.
  ASSERT_EQ(::flock(writer.handle(), LOCK_EX | LOCK_NB), 0);
  TVorTextFile reader(path);
  EXPECT_THROW(reader.Open(), EFOpenError);  // the file is being written
}

// The text is decoded in blocks; whatever falls on a block boundary (a line
// end in two halves, a character in two halves, a Ctrl+Z) reads the same as
// if the file were decoded at once.
TEST(VorTextFile, BlockBoundariesDoNotChangeTheLines) {
  const QByteArray patterns[] = {"\r\n",     "\n\r",     "\r\r",         "\n",
                                 "\x1a",     "\x1a\x1a", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                 "\xE2\x82", "\xC3"};
  // The shifts below aim at this offset. It has to match the size of the reader's first block, or
  // the test passes without meeting a boundary.
  const qsizetype firstBlock = 32 * 1024;
  TContentDir dir;
  for (const QByteArray& pattern : patterns) {
    // At shift -1 a "\r\n" starts at byte 32767 and is cut in two; the four-byte character is cut
    // at -3, -2 and -1.
    for (qsizetype shift = -4; shift <= 2; ++shift) {
      for (const bool atEnd : {false, true}) {
        // As the last byte of the file "\x1a" is dropped; with text after it the same byte stays
        // in the line.
        const QByteArray body = QByteArray(firstBlock + shift, 'a') + pattern +
                                (atEnd ? QByteArray() : QByteArray("b\r\nc"));
        SCOPED_TRACE(pattern.toHex().toStdString() + " shift " + std::to_string(shift) +
                     (atEnd ? " at end" : ""));
        EXPECT_EQ(readLines(dir.Write("t.txt", body)), referenceLines(decodeWhole(body)));
        // The mark moves everything by three bytes, so here the pattern starts at byte 32767 when
        // the shift is -4.
        const QByteArray marked = QByteArray("\xEF\xBB\xBF") + body;
        EXPECT_EQ(readLines(dir.Write("u.txt", marked)),
                  referenceLines(decodeWhole(body, iuReplacement)));
      }
    }
  }
}

TEST(VorTextFile, LargeMixedFileReadsTheSameAsDecodedAtOnce) {
  const char* pieces[] = {"cell",     "\t",           "\r\n",
                          "\n",       "\r",           "\n\r",
                          "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                          "\x80",     "\xE2\x82",     "\x1a",
                          ""};
  // The fixed seed gives the same bytes on every run, so a failure can be repeated. Pieces may
  // join up: "\xE2\x82" followed by "\x80" is a whole character.
  QRandomGenerator random(42);
  QByteArray body;
  while (body.size() < 3 * 1024 * 1024)
    body += pieces[random.bounded(int(std::size(pieces)))];
  body += "\x1a";
  TContentDir dir;
  EXPECT_EQ(readLines(dir.Write("t.txt", body)), referenceLines(decodeWhole(body)));

  // Broken sequences become U+FFFD here, before the text is written as UTF-16, so this text is
  // itself the reference.
  QString text = QString::fromUtf8(body);
  const QStringList utf16 = readLines(dir.Write("w.txt", Utf16WithMark(text)));
  EXPECT_EQ(utf16, referenceLines(text));
}

TEST(VorTextFile, ALongSingleLineAndTruncatedUtf16) {
  TContentDir dir;
  const QByteArray line(10 * 1024 * 1024, 'x');
  const QStringList lines = readLines(dir.Write("long.txt", Utf8WithMark("") + line + "\r\n"));
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines[0].size(), line.size());

  // A UTF-16 file cut in the middle of a code unit and of a surrogate pair.
  QByteArray utf16 = Utf16WithMark(QString::fromUtf16(u"ab\U0001F600"));
  // Ten bytes become nine: the mark, "a", "b", the high surrogate and half of the low one. The odd
  // byte is lost and the high surrogate stays alone.
  utf16.chop(1);
  EXPECT_EQ(readLines(dir.Write("cut.txt", utf16)), QStringList{QString::fromUtf16(u"ab\xD83D")});
}

TEST(VorTextFile, ALineBeyondTheLimitIsAnErrorNamingFileAndLine) {
  // A sparse file of zero bytes (2 GB of them once took half a minute and
  // four gigabytes before running out of memory) with one line end.
  TContentDir dir;
  const QString path = dir.Write("sparse.txt", "first\r\n");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.resize(7 + kMaxLineLength + 1));
  file.close();
  TVorTextFile reader(path);
  reader.Open();
  EXPECT_EQ(reader.ReadLn(), QStringLiteral("first"));
  try {
    reader.ReadLn();
    FAIL() << "the long line was read";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Line 2 of file \"%1\" is longer than %2 characters.")
                               .arg(path)
                               .arg(kMaxLineLength));
  }
  // One code unit less is a line like any other.
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.resize(7 + kMaxLineLength));
  file.close();
  const QStringList lines = readLines(path);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[1].size(), kMaxLineLength);
}

}  // namespace
