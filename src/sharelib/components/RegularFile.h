#pragma once

#include <QFile>
#include <QString>

// Opens path for reading into file when it is a regular file (links
// followed). A FIFO, a device or a directory is refused, and opening never
// waits: a plain open() of a FIFO waits for a writer that may never come.
// False with the reason, a sentence, in error.
bool OpenRegularFile(QFile& file, const QString& path, QString& error);

// The same as a descriptor for reading, blocking reads, close-on-exec; -1
// with the reason in error. A file another program holds a lease on (a file
// server does so for its clients) is opened once that program lets it go.
int OpenRegularFileDescriptor(const QString& path, QString& error);
