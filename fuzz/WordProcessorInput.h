#pragma once

#include <fuzzer/FuzzedDataProvider.h>
#include <QString>
#include <QStringList>
#include <utility>

#include "FuzzSupport.h"
#include "docengine/WordProcessorEngine.h"

// A document for a word processor written from arbitrary input, as the
// report generator writes one: a header, headings and paragraphs in several
// fonts with sub- and superscripts, tables, page breaks, contents fields
// (with and without their entries), page numbers in the bands.
namespace wordprocessorinput {

struct TWritten {
  QStringList Plain;  // texts that must read back as they are
};

// Writes the document into file and finishes it; returns what it wrote.
TWritten WriteDocument(TgtWordProcessorEngine& engine, FuzzedDataProvider& input,
                       const QString& file);

// The same with a new engine of type TEngine into the work file `name`:
// the file's path and what was written, the engine gone.
template <typename TEngine>
std::pair<QString, TWritten> WriteDocumentWith(FuzzedDataProvider& input, const QString& name) {
  const QString file = fuzzsupport::WorkPath(name);
  TEngine engine;
  return {file, WriteDocument(engine, input, file)};
}

}  // namespace wordprocessorinput
