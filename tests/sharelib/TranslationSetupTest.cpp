// The choice of the interface language at start-up: the switch file, the
// per-user store, the first-start question and the carried catalogues.

#include "sharelib/translate/TranslationSetup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/TestSupport.h"
#include "sharelib/components/UserMessages.h"
#include "sharelib/translate/LanguageCodes.h"
#include "sharelib/translate/LanguageStore.h"
#include "sharelib/translate/Translate.h"

namespace {

// Gives each test its own root folder, in which several installations can live beside one shared
// store file. The language chooser, message presenter and translation lookup are global, so a test
// sets what it needs and TearDown clears all three.
class TranslationSetupTest : public ::testing::Test {
 protected:
  // An installation under <tmp>/<name>/bin/ and the user's store under
  // <tmp>/config.
  TTranslationPlaces installation(const QString& name) const {
    const QString programDir = root_.filePath(name) + QStringLiteral("/bin/");
    QDir().mkpath(programDir);
    return {programDir, LanguageStoreFileIn(root_.filePath(QStringLiteral("config")))};
  }

  // Answers the language question with answer and counts the questions.
  void answerWith(const QString& answer) {
    // The chooser keeps a pointer to the fixture and has to be cleared before the fixture is
    // destroyed. Calling answerWith again replaces the answer but keeps the count, which lets a
    // test count questions over several starts.
    SetLanguageChooser([this, answer](const QStringList& codes) {
      ++questions_;
      offered_ = codes;
      return answer;
    });
  }

  void TearDown() override {
    SetTranslationLookup(nullptr);
    SetLanguageChooser(nullptr);
    SetMessagePresenter(nullptr);
  }

  QTemporaryDir root_;
  int questions_ = 0;
  QStringList offered_;
};

TEST_F(TranslationSetupTest, FirstStartAsksOnceAndTheAnswerIsStoredForTheInstallation) {
  const TTranslationPlaces first = installation(QStringLiteral("a"));
  answerWith(QStringLiteral("ja"));
  InitTranslation(first);
  EXPECT_EQ(questions_, 1);
  // The new installation folder holds no catalogue, so these languages come with the program
  // itself.
  EXPECT_EQ(offered_, (QStringList{"en", "es", "ja", "zh"}));
  EXPECT_TRUE(TranslationEnabled());
  EXPECT_EQ(TranslateText(QStringLiteral("Next")), QStringLiteral("次へ"));
  EXPECT_EQ(ReadStoredLanguage(first.StoreFile, first.ProgramDir), QStringLiteral("ja"));

  // The second start asks nothing; a second installation asks again and
  // keeps its own answer.
  answerWith(QStringLiteral("es"));
  InitTranslation(first);
  EXPECT_EQ(questions_, 1);
  EXPECT_EQ(TranslateText(QStringLiteral("Next")), QStringLiteral("次へ"));
  // Both installations use the same store file; the program folder is what tells their entries
  // apart.
  const TTranslationPlaces second = installation(QStringLiteral("b"));
  InitTranslation(second);
  EXPECT_EQ(questions_, 2);
  EXPECT_EQ(TranslateText(QStringLiteral("Next")), QStringLiteral("Siguiente"));
  EXPECT_EQ(ReadStoredLanguage(first.StoreFile, first.ProgramDir), QStringLiteral("ja"));
  EXPECT_EQ(ReadStoredLanguage(second.StoreFile, second.ProgramDir), QStringLiteral("es"));
}

TEST_F(TranslationSetupTest, NoChoiceLeavesEnglishAndAsksAgainAtTheNextStart) {
  const TTranslationPlaces places = installation(QStringLiteral("a"));
  answerWith(QString());
  InitTranslation(places);
  EXPECT_FALSE(TranslationEnabled());
  EXPECT_EQ(TranslateText(QStringLiteral("Next")), QStringLiteral("Next"));
  EXPECT_TRUE(QFileInfo::exists(places.StoreFile));  // the empty answer is stored
  // The store file exists now but holds no usable choice, so the question comes up again and the
  // count reaches 2.
  InitTranslation(places);
  EXPECT_EQ(questions_, 2);
}

TEST_F(TranslationSetupTest, TheSwitchFileTurnsTranslationOffWithoutTouchingTheStore) {
  const TTranslationPlaces places = installation(QStringLiteral("a"));
  // A stored language and a waiting answer are both in place, so English can only result from the
  // switch file.
  WriteStoredLanguage(places.StoreFile, places.ProgramDir, QStringLiteral("es"));
  const QByteArray storeBefore = testsupport::ReadFile(places.StoreFile);
  // The file is written without content; its presence is what counts.
  testsupport::WriteFile(TogglesDirFor(places.ProgramDir) + "TRANSLATION_OFF", {});
  answerWith(QStringLiteral("ja"));
  InitTranslation(places);
  EXPECT_FALSE(TranslationEnabled());
  EXPECT_EQ(TranslateText(QStringLiteral("Next")), QStringLiteral("Next"));
  EXPECT_EQ(questions_, 0);
  // Comparing the raw bytes also catches a rewrite that would leave the stored language the same.
  EXPECT_EQ(testsupport::ReadFile(places.StoreFile), storeBefore);
}

TEST_F(TranslationSetupTest, AStoredCodeWithoutCatalogueIsActiveButEnglish) {
  const TTranslationPlaces places = installation(QStringLiteral("a"));
  // A stored code spares the question, so no chooser is set. The code counts as a choice and keeps
  // translation enabled, while a text without a translation comes back as it went in.
  WriteStoredLanguage(places.StoreFile, places.ProgramDir, QStringLiteral("de"));
  InitTranslation(places);
  EXPECT_TRUE(TranslationEnabled());
  EXPECT_EQ(TranslateText(QStringLiteral("Next")), QStringLiteral("Next"));
}

TEST_F(TranslationSetupTest, ACatalogueBesideTheProgramIsOfferedAndACharsetOtherThanUtf8Refused) {
  const TTranslationPlaces places = installation(QStringLiteral("a"));
  const QString german = LocaleDirFor(places.ProgramDir) + "de/LC_MESSAGES/default.mo";
  QDir().mkpath(QFileInfo(german).absolutePath());
  const QString po = root_.filePath(QStringLiteral("de.po"));
  // The literal is split after \xe4 because a hex escape takes in all hex digits that follow, and
  // the c of "chste" is one. The byte stands for ä in ISO-8859-1 and is not valid UTF-8 at this
  // place.
  testsupport::WriteFile(
      po,
      "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n"
      "msgid \"Next\"\nmsgstr \"N\xe4"
      "chste\"\n");
  ASSERT_EQ(testsupport::Run(QStringLiteral("msgfmt"), {"-o", german, po}).ExitCode, 0);

  QStringList available;
  // The folder's own catalogue is merged with the carried ones, and de takes its place in
  // alphabetical order.
  GetAvailableLanguages(available, LocaleDirFor(places.ProgramDir));
  EXPECT_EQ(available, (QStringList{"de", "en", "es", "ja", "zh"}));

  QStringList boxes;
  // The presenter stands in for the message box and records it. It holds a reference to the local
  // list, which is why TearDown must remove it before another test can raise a message.
  SetMessagePresenter([&boxes](TMessageKind, const QString& text, const QString& caption) {
    boxes << caption + QStringLiteral(": ") + text;
    return 1;
  });
  answerWith(QStringLiteral("de"));
  InitTranslation(places);
  EXPECT_EQ(boxes,
            QStringList{QStringLiteral(
                            "Localization problem: The translation for the language code de (in ") +
                        german +
                        QStringLiteral(") does not have charset=utf-8 in its Content-Type. "
                                       "Translations are turned off.")});
  // A refused catalogue does not undo the choice: the language stays enabled and only the texts
  // remain English.
  EXPECT_TRUE(TranslationEnabled());
  EXPECT_EQ(TranslateText(QStringLiteral("Next")), QStringLiteral("Next"));

  // A file that is no catalogue at all is refused the same way.
  testsupport::WriteFile(german, "not a catalogue");
  boxes.clear();
  InitTranslation(places);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(
      boxes[0].startsWith("Localization problem: The translation for the language code de"));
  EXPECT_EQ(TranslateText(QStringLiteral("Next")), QStringLiteral("Next"));
}

TEST(TogglesDirTest, LiesInTheInstallationsConfigurationFolder) {
  struct {
    const char* ProgramDir;
    const char* Toggles;
  } cases[] = {{"/usr/bin/", "/etc/reportgen/Toggles/"},
               {"/usr/local/bin/", "/usr/local/etc/reportgen/Toggles/"},
               {"/opt/vorlan/bin/", "/opt/vorlan/etc/reportgen/Toggles/"},
               {"/home/u/build/bin/", "/home/u/build/etc/reportgen/Toggles/"}};
  for (const auto& c : cases)
    EXPECT_EQ(TogglesDirFor(QString::fromLatin1(c.ProgramDir)), QString::fromLatin1(c.Toggles));
  EXPECT_EQ(LocaleDirFor(QStringLiteral("/usr/bin/")),
            QStringLiteral("/usr/share/reportgen/locale/"));
}

TEST(LanguageStoreTest, KeepsOneEntryPerFolderWithItsSlashesInTheDocumentedForm) {
  QTemporaryDir dir;
  const QString store = LanguageStoreFileIn(dir.path());
  // The first and third differ by the closing slash alone and must stay separate entries. The last
  // one brings a non-ASCII letter and a percent sign, which have to survive the escaping in the
  // file.
  const QString folders[] = {"/opt/vorlan/bin/", "/opt/vorlan/", "/opt/vorlan/bin",
                             "/home/José/100%/bin/"};
  const QString codes[] = {"ja", "es", "zh", "en"};
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(WriteStoredLanguage(store, folders[i], codes[i]));
  // Reading starts after all the writes, so an entry overwritten by a later one would be noticed.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(ReadStoredLanguage(store, folders[i]), codes[i]);
  EXPECT_EQ(ReadStoredLanguage(store, QStringLiteral("/opt/other/bin/")), QString());
  // The escaping is applied twice: a slash becomes %2F, and its percent sign becomes %25, which
  // gives %252F.
  EXPECT_TRUE(testsupport::ReadFile(store).contains("\n%252Fopt%252Fvorlan%252Fbin%252F=ja\n"));
}

TEST(LanguageCodesTest, KnowsTheCodesInTheDialogsOrderAndTheirEnglishNames) {
  const QStringList& codes = KnownLanguageCodes();
  ASSERT_EQ(codes.size(), 192);
  EXPECT_EQ(codes.first(), QStringLiteral("aa"));
  // The order is not purely alphabetical, since the xen_ codes stand right after en. Sorting the
  // list would change the order that the test expects.
  EXPECT_EQ(codes.mid(36, 5), (QStringList{"en", "xen_US", "xen_GB", "xen_AU", "eo"}));
  EXPECT_EQ(codes.last(), QStringLiteral("xxxx"));
  EXPECT_EQ(codes.indexOf("ja") < codes.indexOf("zh"), true);
  EXPECT_EQ(EnglishLanguageName("en"), QStringLiteral("English"));
  EXPECT_EQ(EnglishLanguageName("es"), QStringLiteral("Spanish (Spain)"));
  EXPECT_EQ(EnglishLanguageName("ja"), QStringLiteral("Japanese"));
  EXPECT_EQ(EnglishLanguageName("zh"), QStringLiteral("Chinese"));
  // An unknown code serves as its own name, so a caller still has something to show.
  EXPECT_EQ(EnglishLanguageName("qq"), QStringLiteral("qq"));
}

}  // namespace
