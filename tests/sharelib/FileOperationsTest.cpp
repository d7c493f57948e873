/*
 * Checks path expansion, copying and guarded deletion against real files in temporary directories.
 * Ordinary failures come back as false, while an attempt to delete a protected .puf file raises
 * EGeneralError, so callers have to handle both.
 */
#include "sharelib/components/FileOperations.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/TestSupport.h"
#include "sharelib/components/ReportError.h"

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

TEST(ExpandPathTest, ResolvesRelativePartsWithoutFollowingLinks) {
  EXPECT_EQ(ExpandPath(QStringLiteral("/a/b/../c/./d")), QStringLiteral("/a/c/d"));
  EXPECT_EQ(ExpandPath(QStringLiteral("rel")),
            QDir::current().absoluteFilePath(QStringLiteral("rel")));
  // A path of 5001 characters comes back unchanged instead of being cut or emptied.
  const QString tooLong = QStringLiteral("/") + QString(5000, QLatin1Char('a'));
  EXPECT_EQ(ExpandPath(tooLong), tooLong);
}

TEST(CopyFileToTest, HonoursFailIfExists) {
  QTemporaryDir dir;
  const QString source = dir.filePath(QStringLiteral("a.png"));
  const QString dest = dir.filePath(QStringLiteral("b.png"));
  WriteFile(source, "new");
  WriteFile(dest, "old");
  EXPECT_FALSE(CopyFileTo(source, dest, true));
  EXPECT_EQ(ReadFile(dest), QByteArray("old"));
  EXPECT_TRUE(CopyFileTo(source, dest, false));
  EXPECT_EQ(ReadFile(dest), QByteArray("new"));
  // A missing source must not cost the caller the existing destination, so its content is read
  // again afterwards.
  EXPECT_FALSE(CopyFileTo(dir.filePath(QStringLiteral("missing")), dest, false));
  EXPECT_EQ(ReadFile(dest), QByteArray("new"));
}

TEST(SafeDeleteFileTest, RefusesPufFilesInAnyCase) {
  QTemporaryDir dir;
  for (const char* name : {"data.puf", "DATA.Puf"}) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    WriteFile(path, "x");
    try {
      SafeDeleteFile(path);
      // Reached only when no exception was thrown.
      FAIL() << name << " was deleted";
    } catch (const EGeneralError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Deleting puffer"));
    }
    EXPECT_TRUE(QFileInfo::exists(path));
  }
  // One more letter makes it an ordinary file, so the whole extension counts. Deleting it a second
  // time returns false, as nothing is left to delete.
  const QString puff = dir.filePath(QStringLiteral("data.puff"));
  WriteFile(puff, "x");
  EXPECT_TRUE(SafeDeleteFile(puff));
  EXPECT_FALSE(QFileInfo::exists(puff));
  EXPECT_FALSE(SafeDeleteFile(puff));
}

TEST(SafeDeleteFileTest, DeletesALinkNotItsTarget) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("target.txt"));
  const QString link = dir.filePath(QStringLiteral("link.txt"));
  WriteFile(target, "keep");
  ASSERT_TRUE(QFile::link(target, link));
  EXPECT_TRUE(SafeDeleteFile(link));
  // QFileInfo::exists would follow the link to its target, so the link itself is asked for.
  EXPECT_FALSE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadFile(target), QByteArray("keep"));
}

}  // namespace
