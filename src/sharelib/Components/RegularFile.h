#pragma once

#include <QFile>
#include <QString>

// Opens path for reading into file when it is a regular file (links
// followed). A FIFO, a device or a directory is refused, and opening never
// waits: a plain open() of a FIFO waits for a writer that may never come.
// False with the reason, a sentence, in error.
bool OpenRegularFile(QFile& file, const QString& path, QString& error);
