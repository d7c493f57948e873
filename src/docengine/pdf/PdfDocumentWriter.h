#pragma once

#include <QString>

#include "docengine/model/DocumentWriter.h"

namespace docengine {

// What the PDF engine asks of its writer beyond pages: the outline.
class TPdfDocumentWriter : public TDocumentWriter {
 public:
  // The id of the top level of the outline.
  static constexpr int kOutlineRoot = 0;

  virtual bool IsOpen() = 0;
  // An outline entry under parent (kOutlineRoot or an id returned before)
  // pointing at page (from 1) at (x, y) pixels from the page's top-left
  // corner; returns its id.
  virtual int AddOutline(int parent, const QString& title, int page, double x, double y) = 0;
};

}  // namespace docengine
