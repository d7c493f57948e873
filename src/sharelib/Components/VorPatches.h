#pragma once

#include <QString>

// Small file-system helpers with the conventions the rest of the program
// relies on. Linux knows no long-path prefix and no 8.3 short names, so the
// prefix is never added (only stripped, for paths that carry one) and a short
// name is never found.

// The path unchanged: Linux paths need no prefix to exceed 260 characters.
QString AddLongPathPrefix(const QString& path);
// Strips a leading "\\?\" so that a path is shown as the user knows it.
QString RemoveLongPathPrefix(const QString& path);
// The absolute form of path: relative to the current directory, with "." and
// ".." removed; symbolic links are kept. A result beyond 4096 characters is
// not a usable path: the argument comes back unexpanded.
QString ExpandPath(const QString& path);
// Always empty: there are no short names.
QString ShortPathName(const QString& path);
// Copies source to dest; with failIfExists an existing dest fails the copy.
// The target is replaced in one step, never left half-written.
bool CopyFileTo(const QString& source, const QString& dest, bool failIfExists);
// Whether a file name has the extension ".PUF", in any letter case: a
// puffer file, which is never deleted.
bool IsPufferFile(const QString& fileName);
// Deletes a file (a symbolic link itself, never its target). A puffer file
// is never deleted: EGeneralError "Deleting puffer".
bool SafeDeleteFile(const QString& fileName);
