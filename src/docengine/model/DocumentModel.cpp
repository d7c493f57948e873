#include "docengine/model/DocumentModel.h"

namespace docengine {

QString TParagraphText::PlainText() const {
  QString text;
  for (const TTextRun& run : Runs)
    text += run.Text;
  return text;
}

}  // namespace docengine
