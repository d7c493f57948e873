#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The catalogue of a language code: the one carried in the program (a
// resource "LC_MESSAGES_<CODE>"), or else a file default.mo in the
// installation's locale folder (TranslationPlaces.h).
struct TCatalogueSource {
  QByteArray Data;
  // Where it came from, for messages: the resource's or the file's name.
  QString Source;
};

// Whether a catalogue exists for code, without reading it.
bool CatalogueExists(const QString& code, const QString& localeDir);
// The catalogue's bytes. A carried catalogue is read once and its bytes
// shared by every later caller.
std::optional<TCatalogueSource> FindCatalogue(const QString& code, const QString& localeDir);
