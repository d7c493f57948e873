#include "docengine/ExtraFonts.h"

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QFileInfo>

int AddExtraFonts(const QStringList& files) {
  int added = 0;
  for (const QString& file : files) {
    if (!QFileInfo(file).isFile()) continue;
    const QByteArray path = QFile::encodeName(file);
    // The application font set of the current configuration, which Qt and
    // pango both search.
    if (FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.constData())))
      ++added;
  }
  return added;
}
