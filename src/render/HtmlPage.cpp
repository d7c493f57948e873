#include "render/HtmlPage.h"

#include <sys/stat.h>
#include <QFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "sharelib/components/ReportError.h"

int THtmlPage::Add(const QString& line) {
  if (line.isEmpty()) return -1;
  text_ += line;
  text_ += QLatin1String("\r\n");
  return lineCount_++;
}

void THtmlPage::Clear() {
  text_ = QString();
  lineCount_ = 0;
}

QStringList THtmlPage::Lines() const {
  QStringList lines = text_.split(QStringLiteral("\r\n"));
  lines.removeLast();  // the text ends with a line end
  return lines;
}

void THtmlPage::Save() const {
  SaveTextFile(FileName, Text(), true);
}

namespace {

// The permissions a new file gets from the process's file-creation mask.
mode_t newFilePermissions() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void SaveTextFile(const QString& path, const QByteArray& bytes, bool bom) {
  SaveTextFile(path, bom, [&](const TTextSink& write) { write(bytes); });
}

void SaveTextFile(const QString& path, bool bom,
                  const std::function<void(const TTextSink&)>& produce) {
  // Written beside the target and renamed over it: a reader sees the old file
  // or the whole new one. Unlike QSaveFile this waits for no disk sync, which
  // would cost more than the writing for a report of hundreds of pages.
  QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
  bool written = file.open() && ::fchmod(file.handle(), newFilePermissions()) == 0 &&
                 (!bom || file.write("\xEF\xBB\xBF", 3) == 3);
  if (written)
    produce([&](const QByteArray& part) { written = written && file.write(part) == part.size(); });
  written = written && file.flush();
  if (written) {
    file.close();
    written = ::rename(QFile::encodeName(file.fileName()).constData(),
                       QFile::encodeName(path).constData()) == 0;
    if (written) file.setAutoRemove(false);
  }
  if (!written) {
    const QString reason = file.error() != QFileDevice::NoError
                               ? file.errorString()
                               : QString::fromLocal8Bit(std::strerror(errno));
    throw EInOutError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
  }
}
