#pragma once

#include "sharelib/components/ReportError.h"

// A text that should be a number and is not.
class EConvertError : public EReportError {
 public:
  using EReportError::EReportError;
};

// The decimal integer of text: blanks may lead, a sign may follow them, and
// "$" or "0x" introduce hexadecimal digits.
// Anything else, or a value beyond 32 bits, raises EConvertError
// "'<text>' is not a valid integer value".
int StrToInt(const QString& text);
