#pragma once

#include <QString>
#include <QStringList>

#include "sharelib/components/XmlTree.h"

class TReportModel;
class TStandardPageSizes;

// The user's report options between runs: one XML file per user, in
// $XDG_CONFIG_HOME/Vorlan/Output/config.xml (~/.config when unset; the
// current directory when no such folder can be named).
class TCfgFile {
 public:
  // Locates the file and creates its folder (also when only reading).
  TCfgFile();
  // A file elsewhere; its folder is not created.
  explicit TCfgFile(QString fileName);

  const QString& FileName() const { return fileName_; }

  // Writes the whole file or leaves the old one. False when the file could
  // not be written.
  bool Save(const TReportModel& model, const TStandardPageSizes& pageSizes) const;
  // Reads the file into the model and page sizes when it exists. A
  // file that cannot be read or is not well-formed XML is ignored with a
  // trace line; the result then says why. A value out of range is replaced
  // by its default, and the result has a line for each (naming the file).
  QStringList Load(TReportModel& model, TStandardPageSizes& pageSizes) const;

  // The values of a settings file's root element; one line for each value
  // out of range, which its default replaces.
  static QStringList LoadFromNode(const TXmlElement& root, TReportModel& model,
                                  TStandardPageSizes& pageSizes);

  // The text Save writes, for the model as it stands.
  static QByteArray Serialize(const TReportModel& model, const TStandardPageSizes& pageSizes);

 private:
  QString fileName_;
};

// The folder that holds the settings file (and the language store).
QString ConfigFolder();
