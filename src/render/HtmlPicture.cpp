// Pictures of the HTML report: PNG files are copied beside the pages,
// metafiles are rasterised to PNG files of their natural size.

#include <QUrl>

#include "content/ProcessEvents.h"
#include "pictures/Picture.h"
#include "render/HTMLEngine.h"
#include "render/HtmlEntities.h"
#include "render/PictureFiles.h"
#include "settings/PageSettings.h"
#include "sharelib/Components/UserMessages.h"
#include "sharelib/Components/VorPatches.h"
#include "sharelib/Translate/Translate.h"

bool THTMLEngine::Picture(const QString& fileName, bool isMetafile) {
  const qsizetype slash = StyleSheetFile.lastIndexOf(QLatin1Char('/'));
  QString target = StyleSheetFile.left(slash + 1) + FileNamePart(fileName);
  if (isMetafile) {
    TPicture picture;
    picture.LoadFromFile(fileName, static_cast<int>(ScreenPixelsPerInch()));
    target = ChangeFileExt(target, QStringLiteral(".png"));
    // A stop while the metafile is played leaves the picture out.
    if (!picture.SaveAsPng(target, [] { return ProcessPendingEventsNow(); })) return false;
  } else if (!CopyFileTo(fileName, target, false)) {
    ShowErrorMessage(TranslateText(QStringLiteral("Unable to create file.")), target);
  }
  const QString name = FileNamePart(target);
  // The file name as a link (a "#" or blank in it must not cut the address)
  // and as text.
  const QString source = QString::fromLatin1(QUrl::toPercentEncoding(name, "!$&'()*+,;=:@-._~"));
  QString alt = EncodeEntities(name);
  alt.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
  AddLine(QStringLiteral("<img src=\"") + source + QStringLiteral("\" class=\"resize\" alt=\"") +
          alt + QStringLiteral("\" />"));
  AddLine(QStringLiteral("<br/>"));
  return true;
}
