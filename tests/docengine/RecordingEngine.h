#pragma once

#include <memory>
#include <vector>

#include "docengine/CustomDocumentEngine.h"
#include "docengine/model/DocumentModel.h"
#include "docengine/model/DocumentWriter.h"
#include "docengine/model/FontRegistry.h"

// An engine whose writer keeps the laid-out pages, so that tests can look at
// the layout both formats share without reading a file.
class TRecordingEngine final : public TgtCustomDocumentEngine {
 public:
  TRecordingEngine();
  const std::vector<docengine::TPageModel>& Pages() const { return *pages_; }
  const TgtFont& FontOf(docengine::TFontId id) { return Fonts().Font(id); }

  // The blocks of one kind on a page, in order.
  template <typename T>
  std::vector<const T*> BlocksOf(int pageIndex) const {
    std::vector<const T*> result;
    for (const docengine::TBlock& block : Pages().at(static_cast<std::size_t>(pageIndex)).Blocks)
      if (const T* found = std::get_if<T>(&block)) result.push_back(found);
    return result;
  }

 private:
  std::shared_ptr<std::vector<docengine::TPageModel>> pages_;
};
