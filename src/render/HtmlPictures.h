#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// The pictures of the HTML report, placed in its content folder: a PNG file
// copied, a metafile rasterised to a PNG file as wide as the pages show
// pictures at most (a drawing is sharp at any size). Each
// picture gets a name of its own there: the first of a name keeps it, a
// later one with the same name (from another folder of the content
// directory) gets the first free one of "plot_2.png", "plot_3.png" ...
// Names are compared without regard to case, so that the report can be
// copied to any file system; the style sheet's and the pages' names are
// never given to a picture. A file shown by several chapters is placed once
// and shared by their pages.
class TWorkControl;

class THtmlPictures {
 public:
  // shownWidth: the width in pixels a metafile is rasterised to.
  THtmlPictures(TWorkControl& work, int shownWidth) : work_(work), shownWidth_(shownWidth) {}

  // Places the picture file in folder (with its trailing delimiter) and
  // returns the name it got there; an empty name, with nothing placed, when
  // the work was stopped while a metafile was played.
  QString Place(const QString& fileName, bool isMetafile, const QString& folder);

 private:
  QString freeName(const QString& wanted) const;
  bool taken(const QString& name) const;

  TWorkControl& work_;
  int shownWidth_;
  QSet<QString> taken_;             // in lower case
  QHash<QString, QString> placed_;  // source file -> its name in the folder
};
