#pragma once

#include <QString>

#include "docengine/EngineSettings.h"
#include "docengine/model/DocumentModel.h"

namespace docengine {

// The back end of an engine: turns laid-out pages into a file.
class TDocumentWriter {
 public:
  virtual ~TDocumentWriter() = default;
  // Creates the output (a file without a name in the folder of fileName);
  // EDocumentFileError naming the file when it cannot.
  virtual void Open(const QString& fileName, const TgtDocumentInfo& info) = 0;
  // Writes one completed page; pages come in order.
  virtual void WritePage(const TPageModel& page) = 0;
  // Completes the file and gives it the name fileName (that of Open, or
  // another in the same folder), replacing what is there in one step.
  virtual void Close(const QString& fileName) = 0;
  // Drops whatever was written; fileName stays as it was.
  virtual void Discard() noexcept = 0;
};

}  // namespace docengine
