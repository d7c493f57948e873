#include "render/HtmlPage.h"

#include <QSaveFile>

#include "sharelib/Components/ReportError.h"

int THtmlPage::Add(const QString& line) {
  if (line.isEmpty()) return -1;
  Lines.append(line);
  return static_cast<int>(Lines.size() - 1);
}

QByteArray THtmlPage::Text() const {
  QByteArray text;
  for (const QString& line : Lines) {
    text += line.toUtf8();
    text += "\r\n";
  }
  return text;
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
