#pragma once

#include <QString>

// The file name part of a path (after the last "/").
QString FileNamePart(const QString& path);
// path with its extension (from the last "." of the file name) replaced by
// extension, which includes its dot; a name without one gets it appended.
QString ChangeFileExt(const QString& path, const QString& extension);
