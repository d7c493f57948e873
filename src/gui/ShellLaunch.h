#pragma once

#include <QString>

// Hands the file to the desktop's opener (xdg-open, with an argument list,
// never through a shell). True when the opener took it: it ended without
// error, or still runs (showing the file itself) after a short wait.
bool OpenDocument(const QString& fileName);
