#pragma once

#include <QFileDevice>
#include <QString>

// Why a write to file failed; call it straight after the failed write. When
// the disk fills up in the middle of a write, Qt returns the short count and
// records no reason ("Unknown error"); the system's reason ("No space left
// on device") is then still in errno.
QString WriteErrorText(const QFileDevice& file);
