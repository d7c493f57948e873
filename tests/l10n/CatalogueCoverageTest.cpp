// The catalogues against the program: every text that the program passes to
// TranslateText, or shows in a window that translates itself, must be
// translated in each of the four carried catalogues. The texts come from the
// sources (the literals passed to TranslateText) and from a run (the texts
// of table-driven calls, and every translated window, created offscreen).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMap>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <functional>
#include <memory>

#include "common/TestSupport.h"
#include "gui/ConfirmOverwriteFile.h"
#include "gui/FormMain.h"
#include "gui/FormPageSettings.h"
#include "gui/FormTableSettings.h"
#include "gui/TranslateForm.h"
#include "l10n/CatalogueKeys.h"
#include "session/ReportSession.h"
#include "settings/PageSettings.h"
#include "sharelib/translate/CatalogueSource.h"
#include "sharelib/translate/MoCatalogue.h"
#include "sharelib/translate/Translate.h"

namespace {

const QStringList kLanguages{"en", "es", "ja", "zh"};

// The calls whose text is not a literal, and how this check reaches their
// texts (see runtimeTexts). A new such call fails the check until its texts
// are gathered here too.
const QMap<QString, QStringList> kNonLiteralCalls{
    {"settings/PageSettings.cpp",
     {"QString::fromLatin1(MeasureUnitNames[unit <= umPixels ? unit : umPixels])", "Name",
      "QString::fromLatin1(OrientationNames[orientation_])"}},
    {"gui/TranslateForm.cpp", {"text", "text"}},
};

// The translated windows, each created as the program creates it (with a
// session where it works on one) and freed again.
const QMap<QString, std::function<void()>>& windowFactories() {
  static const QMap<QString, std::function<void()>> factories{
      {"TFrmMain",
       [] {
         TReportSession session(96);
         TFrmMain form(session);
       }},
      {"TConfirmOverwriteFile", [] { TConfirmOverwriteFile dialog(nullptr); }},
      {"TFrmPageSettings",
       [] {
         TStandardPageSizes pageSizes;
         TFrmPageSettings dialog(pageSizes);
       }},
      {"TFrmTableSettings", [] { TFrmTableSettings dialog; }},
  };
  return factories;
}

// Design texts that a window replaces before it is first shown (the
// caller's caption and question, the font, page and estimate captions).
const QSet<QString> kDesignPlaceholders{"^Title", "^Body", "Arial 10", "A4 (21x29.7cm) landscape",
                                        "0Mb"};

TSourceTexts sources() {
  static const TSourceTexts scanned = ScanSources(QStringLiteral(REPORTGEN_SOURCE_DIR "/src"));
  return scanned;
}

// Every text that reaches TranslateText while the table-driven calls run
// and the windows are created.
QSet<QString> runtimeTexts() {
  QSet<QString> texts;
  SetTranslationLookup([&texts](const QString& key) {
    texts.insert(key);
    return key;
  });
  {
    const TStandardPageSizes sizes;  // the page size names
    for (int i = 0; i < sizes.Count(); ++i)
      sizes.Items(i).DisplayName();
    for (TMeasureUnit unit : {umCm, umInches, umPixels})
      sizes.Items(0).Caption(unit, true);
    TPageSettings settings;
    for (TPrinterOrientation orientation : {poPortrait, poLandscape}) {
      settings.SetOrientation(orientation);
      settings.Caption();
    }
    for (const auto& create : windowFactories())
      create();
  }
  SetTranslationLookup(nullptr);
  return texts;
}

const TMoCatalogue& carried(const QString& code) {
  static QMap<QString, std::shared_ptr<TMoCatalogue>> catalogues;
  if (!catalogues.contains(code)) {
    const auto source = FindCatalogue(code, QString());
    if (!source) throw std::runtime_error("no catalogue for " + code.toStdString());
    auto parsed = TMoCatalogue::Parse(source->Data);
    if (!parsed) throw std::runtime_error("unreadable catalogue " + code.toStdString());
    catalogues.insert(code, std::make_shared<TMoCatalogue>(std::move(*parsed)));
  }
  return *catalogues[code];
}

TEST(CatalogueCoverageTest, EveryTextOfTheProgramIsTranslatedInEveryCatalogue) {
  QMap<QString, QString> texts = sources().Literals;
  for (const QString& text : runtimeTexts())
    if (!texts.contains(text) && !kDesignPlaceholders.contains(text))
      texts.insert(text, QStringLiteral("a window or table"));
  ASSERT_GT(texts.size(), 20);
  for (const QString& code : kLanguages) {
    const TMoCatalogue& catalogue = carried(code);
    EXPECT_TRUE(catalogue.DeclaresUtf8()) << code.toStdString();
    QStringList missing;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
      if (!catalogue.Lookup(it.key())) missing << "\"" + it.key() + "\" (" + it.value() + ")";
    EXPECT_TRUE(missing.isEmpty()) << "translations/" << code.toStdString() << ".po lacks:\n  "
                                   << missing.join("\n  ").toStdString();
  }
}

TEST(CatalogueCoverageTest, EveryCallWithoutALiteralTextIsKnownToTheCheck) {
  EXPECT_EQ(sources().NonLiteralCalls, kNonLiteralCalls)
      << "a TranslateText call whose text is no literal: gather its texts in runtimeTexts() "
         "and list the call in kNonLiteralCalls";
}

TEST(CatalogueCoverageTest, EveryWindowThatTranslatesItselfIsCreatedByTheCheck) {
  QStringList unchecked;
  for (const QString& window : sources().TranslatedWindows)
    if (!windowFactories().contains(window)) unchecked << window;
  EXPECT_TRUE(unchecked.isEmpty())
      << "add to windowFactories(): " << unchecked.join(", ").toStdString();
}

// "%s", "%d", "%1" ... in the order they come.
QStringList placeholders(const QString& text) {
  static const QRegularExpression placeholder(QStringLiteral("%(?:[sd]|\\d)"));
  QStringList found;
  for (auto it = placeholder.globalMatch(text); it.hasNext();)
    found << it.next().captured();
  return found;
}

bool hasAccessKey(const QString& text) {
  static const QRegularExpression key(QStringLiteral("(?:^|[^&])&[^&\\s]"));
  return key.match(text).hasMatch();
}

TEST(CatalogueCoverageTest, TranslationsKeepPlaceholdersAndAccessKeys) {
  const TMoCatalogue& english = carried(QStringLiteral("en"));
  ASSERT_GT(english.Keys().size(), 20);
  for (const QString& code : kLanguages) {
    const TMoCatalogue& catalogue = carried(code);
    EXPECT_EQ(catalogue.Keys().size(), english.Keys().size()) << code.toStdString();
    for (const QString& key : english.Keys()) {
      SCOPED_TRACE(code.toStdString() + ": " + key.toStdString());
      const QString translation = catalogue.Lookup(key).value_or(QString());
      ASSERT_FALSE(translation.isEmpty());
      if (code == QLatin1String("en")) {
        EXPECT_EQ(translation, key);
      }
      EXPECT_EQ(placeholders(translation), placeholders(key));
      EXPECT_EQ(hasAccessKey(translation), hasAccessKey(key));
    }
  }
}

}  // namespace
