#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

#include "sharelib/translate/PluralForms.h"

// A GNU message catalogue (.mo file) read into memory: the original texts
// (the English keys) and their translations, the header (the translation
// of the empty key) and the plural rule. Either byte order is read, and a
// file whose tables point outside it is refused rather than trusted.
class TMoCatalogue {
 public:
  // The catalogue in data, or nothing with the reason in error.
  static std::optional<TMoCatalogue> Parse(const QByteArray& data, QString* error = nullptr);

  int Count() const { return static_cast<int>(entries_.size()); }
  // The original texts (singulars), in no particular order.
  QStringList Keys() const;
  // The value of a header field ("Content-Type"), empty when absent.
  QByteArray HeaderField(const QByteArray& name) const;
  // Whether the header's Content-Type names the UTF-8 character set; the
  // texts are read as UTF-8 only when it does.
  bool DeclaresUtf8() const;

  // The translation of key, or nothing when the catalogue has none (an
  // empty translation counts as none, as msgfmt writes untranslated
  // entries only with --use-untranslated).
  std::optional<QString> Lookup(const QString& key) const;
  // The form for n of a text with a plural; singular or plural when the
  // catalogue does not translate it.
  QString LookupPlural(const QString& singular, const QString& plural, unsigned long n) const;

  const TPluralForms& PluralForms() const { return plural_; }

 private:
  QHash<QByteArray, QByteArray> entries_;
  QByteArray header_;
  TPluralForms plural_;
};
