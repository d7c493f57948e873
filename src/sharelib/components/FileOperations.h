#pragma once

#include <QString>

// Small file-system helpers with the conventions the rest of the program
// relies on.

// The absolute form of path: relative to the current directory, with "." and
// ".." removed; symbolic links are kept. A result beyond 4096 characters is
// not a usable path: the argument comes back unexpanded.
QString ExpandPath(const QString& path);
// Copies source to dest; with failIfExists an existing dest fails the copy.
// The target is replaced in one step, never left half-written.
bool CopyFileTo(const QString& source, const QString& dest, bool failIfExists);
// Whether a file name has the extension ".PUF", in any letter case: a
// puffer file, which is never deleted.
bool IsPufferFile(const QString& fileName);
// Deletes a file (a symbolic link itself, never its target). A puffer file
// is never deleted: EGeneralError "Deleting puffer".
bool SafeDeleteFile(const QString& fileName);
