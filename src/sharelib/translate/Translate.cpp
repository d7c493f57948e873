/*
 * Passes texts through one process-wide look-up function, then replaces the written escape
 * sequences, so that those in a translation are converted too.
 */
#include "sharelib/translate/Translate.h"

#include <utility>

namespace {
TTranslationLookup& activeLookup() {
  // Created at first use, so it is ready whichever caller comes first.
  static TTranslationLookup lookup;
  return lookup;
}
}  // namespace

void SetTranslationLookup(TTranslationLookup lookup) {
  activeLookup() = std::move(lookup);
}

bool TranslationEnabled() {
  return static_cast<bool>(activeLookup());
}

QString TranslateText(const QString& text) {
  QString result = activeLookup() ? activeLookup()(text) : text;
  result.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
  result.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
  return result;
}
