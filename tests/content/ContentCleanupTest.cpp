/*
 * Checks that cleaning a content directory deletes what lies in it and spares the rest: targets of
 * links, a report just written, shared folders, file-system roots and the home directory. Tests
 * build a small tree in a temporary directory, run the clean-up and compare what is left with the
 * expected entries. Some expectations rest on the order of removal, which shows where a clean-up
 * stopped.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "content/ContentCleanup.h"
#include "content/ContentTestFiles.h"
#include "sharelib/components/ReportError.h"

namespace {

class ContentCleanup : public ::testing::Test {
 protected:
  // Only names the path; the directory appears with the first file written below it.
  QString content() const { return Dir.Path("content"); }
  TContentDir Dir;
};

TEST_F(ContentCleanup, RemovesEverythingButNeverFollowsALink) {
  // A second temporary directory holds the link targets, so a link that was followed would show as
  // an entry missing there.
  TContentDir outside;
  outside.Write("kept/file.txt", "x");
  outside.Write("alone.txt", "y");
  Dir.Write("content/index.xml", "<r/>");
  Dir.Write("content/tables/t.txt", "t");
  Dir.Write("content/tables/deep/er/.hidden", "h");
  Dir.Link("content/tables/to-dir", outside.Path("kept"));
  Dir.Link("content/to-file", outside.Path("alone.txt"));
  Dir.Link("content/dangling", outside.Path("nothing"));
  // Created with open() because the raw bytes FF FE have to reach the file system unchanged,
  // without a conversion from QString.
  const QByteArray oddName = QFile::encodeName(content()) + "/\xFF\xFE.txt";  // not UTF-8
  ::close(::open(oddName.constData(), O_CREAT | O_WRONLY, 0600));

  EXPECT_TRUE(RemoveContentDirectory(content() + "/"));
  EXPECT_FALSE(Dir.Exists("content"));
  EXPECT_EQ(outside.Entries(), (QStringList{"alone.txt", "kept", "kept/file.txt"}));
}

TEST_F(ContentCleanup, DeleteTreeKeepsTheDirectoryItself) {
  Dir.Write("content/a/b.txt", "b");
  EXPECT_TRUE(DeleteTree(content()));
  EXPECT_EQ(Dir.Entries(), QStringList{"content"});
  // A missing directory counts as success for DeleteTree but as failure for
  // RemoveContentDirectory.
  EXPECT_TRUE(DeleteTree(Dir.Path("missing")));
  EXPECT_FALSE(RemoveContentDirectory(Dir.Path("missing")));
}

TEST_F(ContentCleanup, KeepsTheReportJustWrittenInsideTheContentDirectory) {
  Dir.Write("content/index.xml", "<r/>");
  Dir.Write("content/out/report.pdf", "%PDF");
  Dir.Write("content/out/other.txt", "o");
  Dir.Write("content/html/Dam/index.html", "<html>");
  Dir.Write("content/html/Dam/content/index1.html", "<html>");
  Dir.Write("content/html/old.txt", "o");
  // The list may name a file or, with a trailing slash, a folder whose whole tree stays. Parents
  // of kept entries stay too, so out and html survive while other.txt and old.txt go. The result
  // is true although the content directory still exists.
  EXPECT_TRUE(
      RemoveContentDirectory(content(), {content() + "/out/report.pdf", content() + "/html/Dam/"}));
  EXPECT_EQ(Dir.Entries(),
            (QStringList{"content", "content/html", "content/html/Dam", "content/html/Dam/content",
                         "content/html/Dam/content/index1.html", "content/html/Dam/index.html",
                         "content/out", "content/out/report.pdf"}));
}

TEST_F(ContentCleanup, RefusesRootsSharedFoldersAndTheHomeDirectory) {
  EXPECT_TRUE(CleanupRefused("/"));
  EXPECT_TRUE(CleanupRefused("/proc"));  // a mount point is a file-system root
  EXPECT_FALSE(CleanupRefused(Dir.MakeDir("content")));
  // An index put straight into /tmp, or any folder anyone may write to.
  EXPECT_TRUE(CleanupRefused("/tmp"));
  // Write permission for everyone (0777) and the sticky bit without it (01755) are each enough for
  // a refusal. The second round reuses the folder of the first.
  for (const mode_t shared : {mode_t(0777), mode_t(01755)}) {
    const QString folder = Dir.MakeDir("shared");
    Dir.Write("shared/theirs.txt", "keep me");
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), shared), 0);
    EXPECT_TRUE(CleanupRefused(folder));
    EXPECT_FALSE(RemoveContentDirectory(folder));
    EXPECT_TRUE(Dir.Exists("shared/theirs.txt"));
  }

  const QByteArray oldHome = qgetenv("HOME");
  const QString home = Dir.MakeDir("users/me");
  Dir.Write("users/me/notes.txt", "keep me");
  qputenv("HOME", QFile::encodeName(home));
  // The results are stored first so that HOME has its old value again before they are checked.
  const bool homeRefused = !RemoveContentDirectory(home) && !DeleteTree(home);
  // Removing the parent would take the home directory along, so it is refused as well.
  const bool parentRefused = !RemoveContentDirectory(Dir.Path("users"));
  qputenv("HOME", oldHome);
  EXPECT_TRUE(homeRefused);
  EXPECT_TRUE(parentRefused);
  EXPECT_TRUE(Dir.Exists("users/me/notes.txt"));
}

TEST_F(ContentCleanup, APufferFileStopsTheCleanUp) {
  Dir.Write("content/a.txt", "a");
  Dir.Write("content/b.PuF", "b");
  Dir.Write("content/c.txt", "c");
  // A puffer file is reported by an exception, not by a false result. The ending matches in any
  // case (.PuF). Of the three files a.txt is already gone, while c.txt, later in the order, is
  // untouched.
  try {
    RemoveContentDirectory(content());
    FAIL() << "no error";
  } catch (const EGeneralError& error) {
    EXPECT_EQ(error.Message(), "Deleting puffer");
  }
  EXPECT_EQ(Dir.Entries(), (QStringList{"content", "content/b.PuF", "content/c.txt"}));
}

// Makes a file impossible to delete: immutable for root, a read-only
// directory for anyone else. False when neither works here.
class TUndeletable {
 public:
  explicit TUndeletable(const QString& file) : file_(file), dir_(QFileInfo(file).path()) {
    // Root may delete from a read-only directory, so only the immutable flag stops it, and not
    // every file system has that flag.
    if (::geteuid() == 0) {
      const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
      int flags = 0;
      // The present flags are read first and one bit is added, so the others keep their values.
      immutable_ = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                   (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
      if (fd >= 0) ::close(fd);
      Works = immutable_;
    } else {
      // Deleting needs write permission on the directory, not on the file, so this protects the
      // file's neighbours too.
      Works = ::chmod(QFile::encodeName(dir_).constData(), 0555) == 0;
    }
  }
  // Must run before the temporary directory is removed, or that removal would fail as well. A
  // local object in a test ends before the fixture's Dir.
  ~TUndeletable() {
    if (immutable_) {
      const int fd = ::open(QFile::encodeName(file_).constData(), O_RDONLY);
      int flags = 0;
      if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      ::close(fd);
    } else {
      ::chmod(QFile::encodeName(dir_).constData(), 0755);
    }
  }
  // Check this before relying on the file; the test skips when it is false.
  bool Works = false;

 private:
  QString file_;
  QString dir_;
  bool immutable_ = false;
};

TEST_F(ContentCleanup, AFailedRemovalStopsAllLaterRemovals) {
  Dir.Write("content/a/x.txt", "x");
  Dir.Write("content/b/locked.txt", "l");
  Dir.Write("content/b/y.txt", "y");
  Dir.Write("content/c.txt", "c");
  TUndeletable locked(Dir.Path("content/b/locked.txt"));
  if (!locked.Works) GTEST_SKIP() << "cannot make a file undeletable here";
  // For root only locked.txt resists, so y.txt stays because the clean-up has stopped. For other
  // users y.txt is protected too, and c.txt is the proof.
  EXPECT_FALSE(RemoveContentDirectory(content()));
  // a/x.txt went first; the directory a itself comes after b's tree.
  EXPECT_EQ(Dir.Entries(), (QStringList{"content", "content/a", "content/b", "content/b/locked.txt",
                                        "content/b/y.txt", "content/c.txt"}));
}

}  // namespace
