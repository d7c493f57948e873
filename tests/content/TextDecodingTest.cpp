#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "content/TextDecoding.h"

namespace {

QString decode(const QByteArray& bytes, TInvalidUtf8 invalid) {
  QString out;
  EXPECT_EQ(AppendUtf8(bytes.constData(), bytes.size(), true, invalid, out), bytes.size());
  return out;
}

struct TDecodeCase {
  const char* Bytes;
  const char16_t* Windows1252;  // stray bytes as Windows-1252
  const char16_t* Replaced;     // stray bytes as U+FFFD
};

// Valid sequences of every length, and the malformed kinds: stray
// continuation bytes, overlong forms, surrogates, beyond U+10FFFF, a sequence
// cut short by the next character or by the end.
const TDecodeCase kDecodeCases[] = {
    {"plain ASCII text, longer than eight bytes", u"plain ASCII text, longer than eight bytes",
     u"plain ASCII text, longer than eight bytes"},
    {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", u"été € \U0001F600", u"été € \U0001F600"},
    {"caf\xE9", u"café", u"caf\uFFFD"},
    {"\x80\x81\x8D\x9F\xA0\xFF", u"€\u0081\u008DŸ\u00A0ÿ", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"\xC0\xAF", u"À¯", u"\uFFFD\uFFFD"},
    {"\xE0\x80\xAF", u"à€¯", u"\uFFFD\uFFFD\uFFFD"},
    {"\xED\xA0\x80", u"í\u00A0€", u"\uFFFD\uFFFD\uFFFD"},
    {"\xF4\x90\x80\x80", u"ô\u0090€€", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"\xE2\x82(", u"\u00E2\u201A(", u"\uFFFD\uFFFD("},
    {"end\xF0\x9F\x98", u"end\u00F0\u0178\u02DC", u"end\uFFFD\uFFFD\uFFFD"},
};

TEST(TextDecoding, Utf8WithBothKindsOfStrayBytes) {
  for (const TDecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.Bytes);
    EXPECT_EQ(decode(c.Bytes, iuWindows1252), QString::fromUtf16(c.Windows1252));
    EXPECT_EQ(decode(c.Bytes, iuReplacement), QString::fromUtf16(c.Replaced));
  }
}

TEST(TextDecoding, PiecesGiveTheSameTextAsTheWhole) {
  const QByteArray bytes("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z\xE2\x82(\xC3\xF0\x9F\x98");
  const QString whole = decode(bytes, iuWindows1252);
  for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
    QString out;
    QByteArray rest = bytes.left(cut);
    rest.remove(0, AppendUtf8(rest.constData(), rest.size(), false, iuWindows1252, out));
    EXPECT_LE(rest.size(), 3);
    rest += bytes.mid(cut);
    AppendUtf8(rest.constData(), rest.size(), true, iuWindows1252, out);
    EXPECT_EQ(out, whole) << "cut at " << cut;
  }
}

TEST(TextDecoding, LocaleCodesets) {
  EXPECT_TRUE(IsUtf8Codeset("UTF-8"));
  EXPECT_TRUE(IsUtf8Codeset("ANSI_X3.4-1968"));  // the C locale
  EXPECT_FALSE(IsUtf8Codeset("ISO-8859-15"));
  EXPECT_EQ(DecodeCodeset("\xA4 caf\xE9", "ISO-8859-15"), QString::fromUtf16(u"€ café"));
  EXPECT_EQ(DecodeCodeset("\xA4\xA2x", "EUC-JP"), QString::fromUtf16(u"\u3042x"));
  // A byte that does not convert is replaced and the rest still decodes.
  EXPECT_EQ(DecodeCodeset("a\xFF\xA4\xA2\xA4", "EUC-JP"),
            QString::fromUtf16(u"a\uFFFD\u3042\uFFFD"));
  // An unknown codeset reads every byte as Windows-1252.
  EXPECT_EQ(DecodeCodeset("\x80x", "NO-SUCH-CODESET"), QString::fromUtf16(u"€x"));
}

}  // namespace
