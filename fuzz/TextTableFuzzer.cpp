// The text reader and the table parser on arbitrary files. The reader
// decodes in blocks; what it hands out must equal the whole file decoded at
// once and cut at its line ends. The first input byte can pad the file so
// that the rest of the input straddles the reader's first block end.

#include <QStringList>

#include "FuzzSupport.h"
#include "content/TableData.h"
#include "content/TextDecoding.h"
#include "content/VorTextFile.h"

namespace {

constexpr qsizetype kFirstBlock = 32 * 1024;  // the reader's first block

QByteArray byteOrderMark(const QByteArray& body) {
  if (body.startsWith("\xFF\xFE") || body.startsWith("\xFE\xFF")) return body.left(2);
  if (body.startsWith("\xEF\xBB\xBF")) return body.left(3);
  return {};
}

// The file: the body, or when the two low flag bits are set (a quarter of
// the inputs: the filler is most of the work) the body with filler after its
// byte-order mark, so that its text begins up to 63 bytes before the first
// block ends.
QByteArray fileOf(std::uint8_t flags, const QByteArray& body) {
  if ((flags & 3) != 3) return body;
  const QByteArray mark = byteOrderMark(body);
  const QByteArray unit = mark == "\xFF\xFE"   ? QByteArray("x\0", 2)
                          : mark == "\xFE\xFF" ? QByteArray("\0x", 2)
                                               : QByteArray("x");
  const qsizetype fill = kFirstBlock - (flags >> 2);
  QByteArray filler = unit.repeated(fill / unit.size() + 1).left(fill);
  return mark + filler + body.mid(mark.size());
}

// The whole text decoded at once, as the reader promises to read it.
QString decodeAtOnce(const QByteArray& file) {
  QString text;
  if (file.size() >= 2 && (file.startsWith("\xFF\xFE") || file.startsWith("\xFE\xFF"))) {
    // UTF-16 in either byte order, as its mark says.
    const bool little = file.startsWith("\xFF\xFE");
    const QByteArray units = file.mid(2);
    for (qsizetype i = 0; i + 1 < units.size(); i += 2) {
      const auto low = static_cast<unsigned char>(units[little ? i : i + 1]);
      const auto high = static_cast<unsigned char>(units[little ? i + 1 : i]);
      text += QChar(static_cast<char16_t>(low | high << 8));
    }
  } else if (file.size() >= 3 && file.startsWith("\xEF\xBB\xBF")) {
    AppendUtf8(file.constData() + 3, file.size() - 3, true, iuReplacement, text);
  } else if (IsUtf8Codeset(LocaleCodeset())) {
    AppendUtf8(file.constData(), file.size(), true, iuWindows1252, text);
  } else {
    text = DecodeCodeset(file, LocaleCodeset());
  }
  if (text.endsWith(QChar(0x1A))) text.chop(1);
  return text;
}

bool isLineEnd(QChar c) {
  return c == u'\r' || c == u'\n';
}

QStringList linesOf(const QString& text) {
  QStringList lines;
  qsizetype i = 0;
  while (i < text.size()) {
    qsizetype j = i;
    while (j < text.size() && !isLineEnd(text[j]))
      ++j;
    lines << text.mid(i, j - i);
    if (j == text.size()) break;
    i = j + 1;
    if (i < text.size() && isLineEnd(text[i]) && text[i] != text[j]) ++i;
  }
  return lines;
}

void checkReader(const QString& path, const QString& text) {
  TVorTextFile byLine(path);
  byLine.Open();
  QStringList lines;
  while (!byLine.Eof())
    lines << byLine.ReadLn();
  const QStringList expected = linesOf(text);
  FUZZ_CHECK(lines == expected,
             QStringLiteral("%1 lines read, %2 expected").arg(lines.size()).arg(expected.size()));
  try {
    byLine.ReadLn();
    fuzzsupport::Fail("ReadLn past the end raises EEndOfFileError");
  } catch (const EEndOfFileError&) {
  }

  TVorTextFile byChar(path);
  byChar.Open();
  QString chars;
  while (!byChar.Eof())
    chars += byChar.ReadChar();
  FUZZ_CHECK(chars == text,
             QStringLiteral("%1 characters read, %2 expected").arg(chars.size()).arg(text.size()));
}

void checkTable(const QString& path, const QStringList& lines) {
  TTableData table;
  FUZZ_CHECK(table.LoadFromFile(path), path);
  FUZZ_CHECK(table.RowCount() == lines.size(), QString::number(table.RowCount()));
  int columns = 0;
  for (int r = 0; r < table.RowCount(); ++r) {
    const TRow& row = table.Row(r);
    const QString& line = lines[r];
    const int expectedCells =
        line.isEmpty() ? 0 : static_cast<int>(line.count(u'\t')) + (line.endsWith(u'\t') ? 0 : 1);
    FUZZ_CHECK(row.CellCount() == expectedCells, line);
    columns = std::max(columns, row.CellCount());
    for (int c = 0; c < row.CellCount(); ++c) {
      const QStringView cell = row.CellView(c);
      FUZZ_CHECK(!cell.isEmpty() && !cell.contains(u'\t'), line);
      // An alignment row (the first row, of tokens) sizes no column.
      const bool alignment = r == 0 && IsAlignmentRow(row);
      FUZZ_CHECK(alignment || table.LongestCell(c).size() >= cell.size(), line);
    }
  }
  FUZZ_CHECK(table.ColumnCount() == columns, QString::number(table.ColumnCount()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzzsupport::Init(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const QByteArray file = fileOf(data[0], fuzzsupport::Bytes(data + 1, size - 1));
  const QString path = fuzzsupport::WorkPath(QStringLiteral("table.txt"));
  fuzzsupport::WriteFile(path, file);
  const QString text = decodeAtOnce(file);
  checkReader(path, text);
  checkTable(path, linesOf(text));
  return 0;
}
