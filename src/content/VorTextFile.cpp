/*
 * Reads a text file by lines or characters, decoding it block by block into one UTF-16 buffer.
 * Open picks the encoding from the byte order mark or else the locale; after that fillText
 * replaces a used-up buffer with the next decoded block. Bytes of a cut-off character and a Ctrl-Z
 * at a block's end are carried over, so block borders do not show in the text. A line view points
 * into the buffer or into line_, so it holds only until the next read, Eof or Close.
 */
#include "content/VorTextFile.h"

#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <utility>

#include "content/ReadOnlyFile.h"
#include "content/TextDecoding.h"

namespace {

constexpr char16_t kCR = u'\r';
constexpr char16_t kLF = u'\n';
constexpr char16_t kCtrlZ = 0x1A;
// The first block is small, so that sampling the first lines of many files
// stays cheap; later blocks grow to a size that keeps system calls rare.
constexpr qint64 kFirstBlock = 32 * 1024;
constexpr qint64 kLargestBlock = 1024 * 1024;

bool isLineEnd(char16_t c) {
  return c <= kCR && (c == kCR || c == kLF);
}

// Gives the index of the first CR or LF at or after from, or the text's size when there is none.
qsizetype findLineEnd(const QString& text, qsizetype from) {
  const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype size = text.size();
  qsizetype i = from;
#ifdef __SSE2__
  // Eight code units at a time: lines are long compared with their ends.
  const __m128i cr = _mm_set1_epi16(kCR);
  const __m128i lf = _mm_set1_epi16(kLF);
  for (; i + 8 <= size; i += 8) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const int mask =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, cr), _mm_cmpeq_epi16(chunk, lf)));
    // The mask has two bits per code unit: a CR in the fourth unit sets bits 6 and 7, and 6 / 2
    // gives i + 3.
    if (mask != 0) return i + std::countr_zero(static_cast<unsigned>(mask)) / 2;
  }
#endif
  for (; i < size; ++i)
    if (isLineEnd(data[i])) return i;
  return size;
}

bool isOneLineEnd(QChar first, QChar second) {
  return (first == QChar(kCR) && second == QChar(kLF)) ||
         (first == QChar(kLF) && second == QChar(kCR));
}

}  // namespace

TVorTextFile::TVorTextFile(QString FileName) : fileName_(std::move(FileName)) {}

TVorTextFile::~TVorTextFile() {
  Close();
}

void TVorTextFile::CheckNotOpen() const {
  if (Stream) throw EInOutError(QStringLiteral("File \"%1\" is already open.").arg(fileName_));
}

void TVorTextFile::CheckOpenForReading() const {
  if (!Stream)
    throw EInOutError(QStringLiteral("File \"%1\" is not open for reading.").arg(fileName_));
}

void TVorTextFile::CheckNotEOF() {
  if (Eof()) throw EEndOfFileError(QStringLiteral("No more data in file \"%1\".").arg(fileName_));
}

void TVorTextFile::Open() {
  CheckNotOpen();
  auto file = std::make_unique<TReadOnlyFile>(fileName_, TReadOnlyFile::lkShared);
  file->CheckOpen(fileName_);
  // Stream is set only after CheckOpen has passed, so a file that cannot be opened leaves the
  // reader closed.
  Stream = std::move(file);
  DecodeAndCache();
}

// Clears what the next Open relies on: DecodeAndCache expects an empty Text and sets wholeFile_
// only for a file without a mark.
void TVorTextFile::Close() {
  Stream.reset();
  Text.clear();
  Position = 0;
  pending_.clear();
  unread_ = 0;
  decodedAll_ = false;
  heldCtrlZ_ = false;
  wholeFile_ = false;
  line_.clear();
  lineNumber_ = 0;
}

void TVorTextFile::DecodeAndCache() {
  Q_ASSERT_X(Text.isEmpty(), "TVorTextFile.DecodeAndCache",
             "already cached! Close file before re-opening.");
  const qint64 size = Stream->Size();
  unsigned char head[3] = {0, 0, 0};
  const qint64 headSize = Stream->ReadHead(reinterpret_cast<char*>(head), 3);
  if (headSize < 0) throw EInOutError(QStringLiteral("Cannot read file \"%1\".").arg(fileName_));
  qint64 markSize = 0;
  encoding_ = teAnsi;
  if (size >= 2 && headSize >= 2 && head[0] == 0xFF && head[1] == 0xFE) {
    encoding_ = teUtf16;
    markSize = 2;
  } else if (size >= 2 && headSize >= 2 && head[0] == 0xFE && head[1] == 0xFF) {
    encoding_ = teUtf16BigEndian;
    markSize = 2;
  } else if (size >= 3 && headSize >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) {
    encoding_ = teUtf8;
    markSize = 3;
  }
  // ReadHead did not move the file offset, so it is set here to the first byte after the mark.
  if (::lseek(Stream->Handle(), markSize, SEEK_SET) != markSize)
    throw EInOutError(QStringLiteral("Cannot read file \"%1\".").arg(fileName_));
  Position = 0;
  unread_ = size - markSize;
  blockSize_ = kFirstBlock;
  decodedAll_ = false;
  heldCtrlZ_ = false;
  if (encoding_ == teAnsi) {
    codeset_ = LocaleCodeset();
    // Multi-byte locale codesets other than UTF-8 are rare; they are decoded
    // in one piece rather than cut at character boundaries.
    wholeFile_ = !IsUtf8Codeset(codeset_);
  }
}

void TVorTextFile::decodeNextBlock() {
  const qint64 want = wholeFile_ ? unread_ : std::min(blockSize_, unread_);
  // Blocks grow from 32 to 128, 512 and then 1024 KiB, where they stay.
  blockSize_ = std::min(blockSize_ * 4, kLargestBlock);
  // Undecoded bytes of the previous block, at most three in UTF-8, stay in front so that the new
  // bytes complete their character.
  const qsizetype kept = pending_.size();
  pending_.resize(kept + want);
  qint64 got = 0;
  bool shrunk = false;
  while (got < want) {
    const qint64 n = Stream->Read(pending_.data() + kept + got, want - got, fileName_);
    if (n == 0) {
      shrunk = true;  // the file became shorter since it was opened
      break;
    }
    got += n;
  }
  pending_.truncate(kept + got);
  unread_ -= got;
  // A file that shrank ends here too, although unread_ is still above zero; otherwise fillText
  // would keep asking for bytes that never come.
  const bool final = unread_ == 0 || shrunk;

  Text.resize(0);
  Position = 0;
  // The Ctrl-Z goes back in front of the new text; if this block adds nothing, it is last again
  // and is taken off below.
  if (heldCtrlZ_) {
    Text.append(QChar(kCtrlZ));
    heldCtrlZ_ = false;
  }
  qsizetype consumed = pending_.size();
  switch (encoding_) {
    case teUtf16:
    case teUtf16BigEndian: {
      consumed = pending_.size() & ~qsizetype(1);  // an odd last byte is ignored
      const qsizetype start = Text.size();
      Text.resize(start + consumed / 2);
      if (encoding_ == teUtf16)
        qFromLittleEndian<char16_t>(pending_.constData(), consumed / 2, Text.data() + start);
      else
        qFromBigEndian<char16_t>(pending_.constData(), consumed / 2, Text.data() + start);
      break;
    }
    case teUtf8:
      consumed = AppendUtf8(pending_.constData(), pending_.size(), final, iuReplacement, Text);
      break;
    case teAnsi:
      if (wholeFile_)
        Text += DecodeCodeset(pending_, codeset_);
      else
        consumed = AppendUtf8(pending_.constData(), pending_.size(), final, iuWindows1252, Text);
      break;
    default:
      throw EGeneralError(QStringLiteral("TVorTextFile.DecodeAndCache: Unknown encoding!"));
  }
  pending_.remove(0, consumed);
  // Only the very last character of the file may be the end-of-file mark, so
  // one that ends a block waits for the next block.
  const bool endsInCtrlZ = !Text.isEmpty() && Text.back() == QChar(kCtrlZ);
  if (endsInCtrlZ) Text.chop(1);
  if (final) {
    decodedAll_ = true;
    pending_.clear();
  } else {
    heldCtrlZ_ = endsInCtrlZ;
  }
}

bool TVorTextFile::fillText() {
  // One pass may not be enough: a block can decode to no text, for instance when its only
  // character is a Ctrl-Z held back.
  while (Position >= Text.size()) {
    if (decodedAll_) return false;
    decodeNextBlock();
  }
  return true;
}

bool TVorTextFile::Eof() {
  CheckOpenForReading();
  return !fillText();
}

QChar TVorTextFile::ReadChar() {
  CheckNotEOF();
  return Text[Position++];
}

void TVorTextFile::skipLineEnd() {
  if (!fillText()) return;  // the last line had no line end
  const QChar first = Text[Position++];
  if (!fillText()) return;
  const QChar second = Text[Position++];
  // CR LF and LF CR are one line end, but in LF LF the second starts an empty line. Stepping back
  // also works if second opened a new block: Position goes from 1 to 0.
  if (!isOneLineEnd(first, second)) --Position;  // read again as the next line's start
}

// ReadLnView counts the line before it calls this, so the message names the line being read.
void TVorTextFile::checkLineLength(qsizetype length) const {
  if (length > kMaxLineLength)
    throw EInOutError(QStringLiteral("Line %1 of file \"%2\" is longer than %3 characters.")
                          .arg(lineNumber_)
                          .arg(fileName_)
                          .arg(kMaxLineLength));
}

QStringView TVorTextFile::ReadLnView() {
  CheckNotEOF();
  ++lineNumber_;
  const qsizetype start = Position;
  const qsizetype end = findLineEnd(Text, start);
  checkLineLength(end - start);
  // A line end that is the block's last character may have its partner in the next block, so this
  // path is taken only if another character follows or no block is left.
  if (end < Text.size() && (end + 1 < Text.size() || decodedAll_)) {
    // The line and its line end lie in this block.
    const QStringView line(Text.constData() + start, end - start);
    Position = end + 1;
    if (end + 1 < Text.size() && isOneLineEnd(Text[end], Text[end + 1])) ++Position;
    return line;
  }
  // The line or its line end continues in the next block.
  line_ = QStringView(Text).mid(start, end - start).toString();
  Position = end;
  // The beginning was copied to line_ because fillText overwrites Text. If a line end was already
  // found, Position is on it and the loop does not run; otherwise pieces are joined until a line
  // end or the end of the file.
  while (Position >= Text.size() && fillText()) {
    const qsizetype next = findLineEnd(Text, 0);
    checkLineLength(line_.size() + next);
    line_.append(QStringView(Text).left(next));
    Position = next;
  }
  skipLineEnd();
  return line_;
}

QString TVorTextFile::ReadLn() {
  return ReadLnView().toString();
}
