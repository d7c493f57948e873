#pragma once

#include <QStringList>

// Fonts that a Debian package installs outside the folders fontconfig
// searches: Wine's Tahoma (package fonts-wine), the face of the report's
// default main font. Both programs add them before any text is measured or
// a window is made, so that the reports and the font dialog find the real
// face instead of a stand-in. Files that do not exist are passed over.
inline const QStringList kExtraFontFiles{QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
                                         QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")};

// Adds the files to the fonts of this process; how many were added.
int AddExtraFonts(const QStringList& files = kExtraFontFiles);
