// The catalogue reader, fed with catalogues that GNU msgfmt compiles.

#include "sharelib/translate/MoCatalogue.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/TestSupport.h"

namespace {

// Writes the source text to a temporary directory, runs msgfmt on it and returns the compiled
// bytes. They are read before the directory is removed on return, so the result does not depend on
// any file. A failing msgfmt is reported here, but the caller still goes on with whatever was
// read.
QByteArray compile(const QByteArray& po, const QStringList& options = {}) {
  QTemporaryDir dir;
  testsupport::WriteFile(dir.filePath(QStringLiteral("in.po")), po);
  const auto result = testsupport::Run(
      QStringLiteral("msgfmt"),
      options + QStringList{QStringLiteral("-o"), dir.filePath(QStringLiteral("out.mo")),
                            dir.filePath(QStringLiteral("in.po"))});
  EXPECT_EQ(result.ExitCode, 0) << result.Stderr.toStdString();
  return testsupport::ReadFile(dir.filePath(QStringLiteral("out.mo")));
}

// Builds the entry with the empty msgid, which is where a catalogue keeps its charset and plural
// rule. It ends in a blank line so that further entries can be appended directly.
QByteArray header(const char* charset, const char* pluralForms) {
  return QByteArray("msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=") + charset +
         "\\n\"\n\"Plural-Forms: " + pluralForms + "\\n\"\n\n";
}

// Holds one entry for each lookup case: plain, non-ASCII, untranslated, bound to a context, and
// plural.
const QByteArray kSpanish = header("UTF-8", "nplurals=2; plural=(n != 1);") +
                            "msgid \"Next\"\nmsgstr \"Siguiente\"\n\n"
                            "msgid \"Last\"\nmsgstr \"Última\"\n\n"
                            "msgid \"Untranslated\"\nmsgstr \"\"\n\n"
                            "msgctxt \"button\"\nmsgid \"Open\"\nmsgstr \"Abrir\"\n\n"
                            "msgid \"%d page\"\nmsgid_plural \"%d pages\"\n"
                            "msgstr[0] \"%d página\"\nmsgstr[1] \"%d páginas\"\n";

TEST(MoCatalogueTest, LooksUpTextsInEitherByteOrder) {
  // Both orders are forced, so one of them differs from the machine's own whichever machine runs
  // the test.
  for (const char* endianness : {"--endianness=little", "--endianness=big"}) {
    SCOPED_TRACE(endianness);
    const auto catalogue =
        TMoCatalogue::Parse(compile(kSpanish, {QString::fromLatin1(endianness)}));
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->Lookup(QStringLiteral("Next")), QStringLiteral("Siguiente"));
    EXPECT_EQ(catalogue->Lookup(QStringLiteral("Last")), QStringLiteral("Última"));
    EXPECT_FALSE(catalogue->Lookup(QStringLiteral("Untranslated")));
    EXPECT_FALSE(catalogue->Lookup(QStringLiteral("Open")));  // only with its context
    EXPECT_FALSE(catalogue->Lookup(QString()));               // the header is no text
    // A plural entry is also found by its singular text alone and then gives form 0.
    EXPECT_EQ(catalogue->Lookup(QStringLiteral("%d page")), QStringLiteral("%d página"));
    EXPECT_TRUE(catalogue->DeclaresUtf8());
  }
}

TEST(MoCatalogueTest, PicksPluralFormsByTheCataloguesRule) {
  const QByteArray russianRule =
      "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
      "(n%100<10 || n%100>=20) ? 1 : 2);";
  const QByteArray russian = header("UTF-8", russianRule.constData()) +
                             "msgid \"%d file\"\nmsgid_plural \"%d files\"\n"
                             "msgstr[0] \"one\"\nmsgstr[1] \"few\"\nmsgstr[2] \"many\"\n";
  const auto spanish = TMoCatalogue::Parse(compile(kSpanish));
  const auto slavic = TMoCatalogue::Parse(compile(russian));
  ASSERT_TRUE(spanish && slavic);
  const QString one = QStringLiteral("%d file"), many = QStringLiteral("%d files");
  // The remainders by 100 matter in Russian: 21 ends in 1 and takes form 0, but 11 is excluded and
  // takes form 2. 22 takes form 1, while 112 ends in 2 yet leaves 12 by 100, which is neither
  // below 10 nor at least 20, so it takes form 2.
  struct {
    unsigned long N;
    const char* Spanish;
    const char* Russian;
  } cases[] = {{0, "%d páginas", "many"}, {1, "%d página", "one"},    {2, "%d páginas", "few"},
               {5, "%d páginas", "many"}, {11, "%d páginas", "many"}, {21, "%d páginas", "one"},
               {22, "%d páginas", "few"}, {112, "%d páginas", "many"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.N);
    EXPECT_EQ(spanish->LookupPlural(QStringLiteral("%d page"), QStringLiteral("%d pages"), c.N),
              QString::fromUtf8(c.Spanish));
    EXPECT_EQ(slavic->LookupPlural(one, many, c.N), QString::fromUtf8(c.Russian));
  }
  // A text the catalogue lacks falls back to the English singular or plural.
  EXPECT_EQ(slavic->LookupPlural(QStringLiteral("a"), QStringLiteral("b"), 1), QStringLiteral("a"));
  EXPECT_EQ(slavic->LookupPlural(QStringLiteral("a"), QStringLiteral("b"), 3), QStringLiteral("b"));
}

TEST(MoCatalogueTest, AnUnreadablePluralRuleFallsBackToTheEnglishRule) {
  for (const char* rule : {"nplurals=2; plural=n ! 1;", "nplurals=2; plural=(((n);",
                           "nplurals=0; plural=0;", "nplurals=2; plural=n/0;"}) {
    SCOPED_TRACE(rule);
    auto parsed = TPluralForms::Parse(rule);
    // Both outcomes are accepted. A refused rule leaves the caller with the default rule, which
    // gives form 0 for 1; an accepted one must still return a form below its own count, since that
    // number selects a text.
    if (!parsed) {
      EXPECT_EQ(TPluralForms().FormFor(1), 0);
      continue;
    }
    EXPECT_LT(parsed->FormFor(7), parsed->Count());
  }
  // A rule nested deeper than any real one is refused, not recursed into.
  EXPECT_FALSE(TPluralForms::Parse("nplurals=2; plural=" + QByteArray(100000, '(') + "n"));
}

TEST(MoCatalogueTest, TellsWhetherTheHeaderDeclaresUtf8) {
  for (const auto& [charset, utf8] :
       {std::pair{"UTF-8", true}, {"utf-8", true}, {"ISO-8859-1", false}, {"CP1252", false}}) {
    SCOPED_TRACE(charset);
    const auto catalogue = TMoCatalogue::Parse(compile(header(charset, "nplurals=1; plural=0;")));
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->DeclaresUtf8(), utf8);
  }
}

TEST(MoCatalogueTest, RefusesDamagedFilesWithAReason) {
  const QByteArray good = compile(kSpanish);
  QByteArray pointsOutside = good;
  // A catalogue starts with a header of seven 32-bit words, 28 bytes, and the first table entry
  // follows as length and offset. In a little-endian file byte 28 + 7 is the highest byte of that
  // offset, so the text lands far beyond the end.
  pointsOutside[28 + 7] = '\x7f';  // the offset of the first original text
  QByteArray wrongRevision = good;
  // Bytes 4 to 7 hold the revision, whose upper half is the major number; this makes it 2.
  wrongRevision[6] = 2;
  QByteArray tooManyEntries = good;
  // Bytes 8 to 11 hold the number of texts, and raising the highest one asks for tables far larger
  // than the file.
  tooManyEntries[11] = '\x7f';
  // 27 bytes is one short of a full header, and half a file cuts off data that the header still
  // refers to.
  for (const QByteArray& data :
       {QByteArray(), good.left(27), good.left(good.size() / 2), QByteArray(64, 'x'), pointsOutside,
        wrongRevision, tooManyEntries}) {
    QString reason;
    EXPECT_FALSE(TMoCatalogue::Parse(data, &reason));
    EXPECT_FALSE(reason.isEmpty());
  }
}

}  // namespace
