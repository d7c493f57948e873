#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>

#include "sharelib/components/ReportError.h"

class TReadOnlyFile;

// How a text file is encoded, recognised by its byte-order mark.
enum TTextFileEncoding : std::uint8_t {
  teUtf8 = 0,            // EF BB BF, then UTF-8
  teUtf16 = 1,           // FF FE, then UTF-16 little-endian
  teAnsi = 2,            // anything else: the locale's character set
  teUtf16BigEndian = 3,  // FE FF, then UTF-16 big-endian
};

// Reading past the end of a text file.
class EEndOfFileError : public EInOutError {
 public:
  using EInOutError::EInOutError;
};

// A read-only text file handed out line by line or character by character.
// The text is decoded from the byte-order mark on; "ANSI" files use the
// locale's character set, and where that is UTF-8, bytes that are not valid
// UTF-8 are read as Windows-1252 so that no byte is lost. CR LF, LF CR, a
// lone CR and a lone LF each end a line, and one trailing Ctrl+Z (the old
// end-of-file mark) is dropped.
//
// The text is decoded in blocks as the reading proceeds, starting small, so
// that a caller that wants only the first lines does not decode the whole
// file; what is read is the same as if the file were decoded at once. While
// the reader is open it holds a shared flock() lock on the file.
//
// A line longer than kMaxLineLength code units raises EInOutError naming
// the file and the line: no page can show it, and reading on would decode a
// file of gigabytes (a sparse file of zero bytes) into one string.
inline constexpr qsizetype kMaxLineLength = qsizetype{64} * 1024 * 1024;

class TVorTextFile {
 public:
  // Stores the name; the reader starts closed and does not touch the file.
  explicit TVorTextFile(QString FileName);
  ~TVorTextFile();
  TVorTextFile(const TVorTextFile&) = delete;
  TVorTextFile& operator=(const TVorTextFile&) = delete;

  // Opens the file and recognises its encoding. EInOutError when already
  // open; EFOpenError when the file cannot be opened (the reader stays closed).
  void Open();
  // Releases the file and the text; closing a closed reader is harmless.
  void Close();
  // True at the end of the text; EInOutError when the reader is not open.
  bool Eof();
  // The next UTF-16 code unit; EEndOfFileError at the end of the text.
  QChar ReadChar();
  // The next line without its line end; EEndOfFileError at the end.
  QString ReadLn();
  // ReadLn without the copy: the view stays valid until the next read or Close.
  QStringView ReadLnView();

  const QString& FileName() const { return fileName_; }
  TTextFileEncoding Encoding() const { return encoding_; }
  bool IsOpen() const { return Stream != nullptr; }

 private:
  void CheckNotOpen() const;
  void CheckOpenForReading() const;
  void CheckNotEOF();
  void DecodeAndCache();
  // Decodes blocks until unread text is available; false at the end.
  bool fillText();
  void decodeNextBlock();
  void skipLineEnd();
  void checkLineLength(qsizetype length) const;

  QString fileName_;
  std::unique_ptr<TReadOnlyFile> Stream;
  QString Text;            // the decoded block being read
  qsizetype Position = 0;  // 0-based index into Text of the next character
  TTextFileEncoding encoding_ = teAnsi;

  QByteArray pending_;  // bytes read but not yet decoded
  qint64 unread_ = 0;   // bytes of the file not yet read
  qint64 blockSize_ = 0;
  bool decodedAll_ = false;
  bool heldCtrlZ_ = false;  // a Ctrl+Z at a block's end, dropped if it ends the file
  bool wholeFile_ = false;  // codesets that are decoded in one piece
  QByteArray codeset_;
  QString line_;           // a line that spans blocks
  qint64 lineNumber_ = 0;  // of the line being read, from 1
};
