#pragma once

#include <QDateTime>

// The moment a document is made. SOURCE_DATE_EPOCH, when it holds a whole
// number of seconds since 1970 (UTC), gives it, so that the same content
// makes the same document byte for byte; otherwise it is now, in local time.
QDateTime DocumentTime();
