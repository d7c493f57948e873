/*
 * Puts picture files into the report's folder under names that do not clash. Place first looks its
 * source up in placed_, then lets freeName pick a name that taken does not refuse, writes the file
 * and only then records the name and the source for later calls.
 */
#include "render/HtmlPictures.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "content/WorkControl.h"
#include "pictures/Picture.h"
#include "render/PictureFiles.h"
#include "settings/PageSettings.h"
#include "sharelib/components/FileOperations.h"
#include "sharelib/components/UserMessages.h"
#include "sharelib/translate/Translate.h"

bool THtmlPictures::taken(const QString& name) const {
  static const QRegularExpression pageName(QStringLiteral("^index\\d+\\.html$"),
                                           QRegularExpression::CaseInsensitiveOption);
  const QString key = name.toLower();
  return taken_.contains(key) || key == QLatin1String("report.css") ||
         pageName.match(key).hasMatch();
}

QString THtmlPictures::freeName(const QString& wanted) const {
  QString name = wanted;
  const qsizetype dot = wanted.lastIndexOf(QLatin1Char('.'));
  const QString base = dot > 0 ? wanted.left(dot) : wanted;
  const QString extension = dot > 0 ? wanted.mid(dot) : QString();
  for (int n = 2; taken(name); ++n)
    name = QStringLiteral("%1_%2%3").arg(base).arg(n).arg(extension);
  return name;
}

QString THtmlPictures::Place(const QString& fileName, bool isMetafile, const QString& folder) {
  const QFileInfo source(fileName);
  // canonicalFilePath is empty for a file that does not exist, so the absolute path stands in. For
  // an existing file it resolves links, and two paths to one file share one picture.
  const QString key =
      source.canonicalFilePath().isEmpty() ? source.absoluteFilePath() : source.canonicalFilePath();
  if (const auto placed = placed_.constFind(key); placed != placed_.constEnd()) return *placed;

  QString name;
  if (isMetafile) {
    TPicture picture;
    picture.LoadFromFile(fileName, static_cast<int>(ScreenPixelsPerInch()));
    // The extension changes before the search, so "plot.wmf" after a placed "plot.png" becomes
    // "plot_2.png".
    name = freeName(ChangeFileExt(FileNamePart(fileName), QStringLiteral(".png")));
    // A stop while the metafile is played leaves the picture out.
    if (!picture.SaveAsPng(
            folder + name, [this] { return work_.ProcessPendingEventsNow(); }, shownWidth_))
      return QString();
  } else {
    name = freeName(FileNamePart(fileName));
    if (!CopyFileTo(fileName, folder + name, false))
      ShowErrorMessage(TranslateText(QStringLiteral("Unable to create file.")), folder + name);
  }
  // A stopped metafile does not get here: its name stays free, and a later call tries it again.
  taken_.insert(name.toLower());
  placed_.insert(key, name);
  return name;
}
