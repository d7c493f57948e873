#include "render/HtmlPage.h"

#include <QSaveFile>

#include "sharelib/Components/ReportError.h"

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

void SaveTextFile(const QString& path, const QByteArray& bytes, bool bom) {
  QSaveFile file(path);
  const bool written = file.open(QIODevice::WriteOnly) &&
                       (!bom || file.write("\xEF\xBB\xBF", 3) == 3) &&
                       file.write(bytes) == bytes.size() && file.commit();
  if (!written)
    throw EInOutError(
        QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
}
