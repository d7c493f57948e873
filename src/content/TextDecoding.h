#pragma once

#include <QByteArray>
#include <QString>

// What a byte that is not part of a valid UTF-8 sequence becomes.
enum TInvalidUtf8 : bool {
  iuReplacement = false,  // U+FFFD, one per byte
  iuWindows1252 = true,   // the byte's Windows-1252 character, so that no byte is lost
};

// Decodes UTF-8 and appends the text to out. Unless final, a sequence that is
// cut off by the end of the data is left undecoded: the result is the number
// of bytes consumed, and the caller passes the rest again with the next bytes.
// So a text decoded in pieces equals the text decoded at once.
qsizetype AppendUtf8(const char* data, qsizetype size, bool final, TInvalidUtf8 invalid,
                     QString& out);

// The character set of the user's locale ("UTF-8", "ISO-8859-15", ...).
QByteArray LocaleCodeset();
// True for the codesets read as UTF-8 with Windows-1252 for stray bytes:
// UTF-8 itself and the plain ASCII of the C locale.
bool IsUtf8Codeset(const QByteArray& codeset);
// Decodes bytes of another locale codeset through iconv; a byte that does
// not convert becomes U+FFFD. Bytes read as Windows-1252 when iconv does not
// know the codeset.
QString DecodeCodeset(const QByteArray& data, const QByteArray& codeset);
