#pragma once

#include "sharelib/Components/ReportError.h"

// A call the document engine cannot carry out in its present state (text
// before the document is started, a cell outside the table ...).
class EDocumentEngineError : public EReportError {
 public:
  using EReportError::EReportError;
};
