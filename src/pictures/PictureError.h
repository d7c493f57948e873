#pragma once

#include "sharelib/components/ReportError.h"

// A picture file that cannot be loaded, rasterised or written. The message
// is one English line that names the file and says why.
class EPictureError : public EReportError {
 public:
  using EReportError::EReportError;
};

// "<what> "<file>": <reason>." with the file name quoted, so that every
// picture error reads the same way.
EPictureError PictureError(const QString& what, const QString& fileName, const QString& reason);
