#pragma once

#include <QString>

#include "sharelib/components/ReportError.h"

// An index outside a list of rows, columns or chapters; the message is
// "List index out of bounds (<index>)".
class EListError : public EReportError {
 public:
  explicit EListError(qsizetype index)
      : EReportError(QStringLiteral("List index out of bounds (%1)").arg(index)) {}
};
