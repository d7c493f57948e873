/*
 * Keeps a UTF-8 copy, so what() can return a lasting pointer.
 */
#include "sharelib/components/ReportError.h"

#include <utility>

// utf8_ reads message_, so message_ must stay declared first.
EReportError::EReportError(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8()) {}
