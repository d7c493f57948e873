#pragma once

#include <QString>
#include <QStringList>

// Removing the content directory after a report has been written.
//
// Both functions delete only inside Dir: symbolic links are deleted
// themselves and never followed, and removal goes through the open
// directories of the walk, so a link or rename cannot redirect it. A
// directory that is a file-system root (a mount point, or "/"), a folder
// anyone may write to (world-writable or sticky, as /tmp), the home
// directory or one that contains the home directory is refused: nothing is
// deleted and the result is false. A ".PUF" file stops the clean-up with
// EGeneralError "Deleting puffer"; entries removed before it stay removed.

// Deletes everything below Dir, in the walker's order; once a removal fails,
// nothing further is removed. True when everything below Dir was deleted.
bool DeleteTree(const QString& Dir);

// Deletes everything below Dir and then Dir itself; true when both
// succeeded. Keep names paths that must survive (the report just written,
// the HTML report directory) when they lie inside Dir: they, everything
// below them and the directories above them are left alone without counting
// as failures, and the result is true when everything else was removed.
bool RemoveContentDirectory(const QString& Dir, const QStringList& Keep = {});

// Whether clean-up refuses Dir: a file-system root, a folder anyone may
// write to, the home directory or a directory that holds it.
bool CleanupRefused(const QString& Dir);
