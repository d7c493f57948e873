#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "common/TestSupport.h"  // readable QString values in failures

// A temporary directory that the content tests fill with files.
class TContentDir {
 public:
  TContentDir();
  QString Path(const QString& relative = QString()) const;
  // Writes the bytes to a file below the directory; returns its path.
  QString Write(const QString& relative, const QByteArray& bytes) const;
  QString MakeDir(const QString& relative) const;
  QString Link(const QString& relative, const QString& target) const;
  bool Exists(const QString& relative) const;
  // The relative paths of every entry below the directory, sorted.
  QStringList Entries() const;

 private:
  QTemporaryDir dir_;
};

// Text of a string in each file encoding.
QByteArray Utf8WithMark(const QString& text);
QByteArray Utf16WithMark(const QString& text);
