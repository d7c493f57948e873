/*
 * Checks which entries a path walker delivers, in which order, and how it spells their paths. Most
 * expectations go through the fixture's walk, which runs a walker to its end, checks each entry
 * against the walker and returns the paths relative to the root. The other tests step a walker by
 * hand to look at single fields and attributes.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "content/ContentTestFiles.h"
#include "content/PathWalker.h"

namespace {

class PathWalker : public ::testing::Test {
 protected:
  // A root holding a.txt, z.txt and sub, which holds b.png and deeper with
  // c.txt.
  void SetUp() override {
    Dir.Write("Root/a.txt", "a");
    Dir.Write("Root/z.txt", "zz");
    Dir.Write("Root/sub/B.png", "b");
    Dir.Write("Root/sub/deeper/c.txt", "c");
  }
  // A directory's path ends in a slash, so "sub/" in an expected list is the directory entry
  // itself. The checks inside use EXPECT, so a mismatch is reported and the walk goes on.
  QStringList walk(const QString& path, const QString& mask, TPathWalkerOptions options) {
    TPathWalker walker(path, mask, options);
    QStringList delivered;
    while (walker.Next()) {
      const TPWResult& entry = walker.Current();
      EXPECT_FALSE(entry.FromDirectorySearch);
      EXPECT_EQ(entry.Walker, &walker);
      EXPECT_EQ(entry.FullPath(), walker.Root() + entry.RelativeDirectory + entry.FileName() +
                                      (entry.HasAttr(faDirectory) ? "/" : ""));
      // Cuts off the root, which already ends in a slash, so the rest has no leading one.
      delivered << entry.FullPath().mid(walker.Root().size());
    }
    EXPECT_FALSE(walker.Next());  // a finished walk stays finished
    EXPECT_TRUE(walker.Finished());
    return delivered;
  }
  QString root() const { return Dir.Path("Root"); }
  TContentDir Dir;
};

TEST_F(PathWalker, DeliveryOrderAndOptions) {
  // By default the contents of subdirectories come before a directory's own entries, which are
  // sorted by name with files and folders mixed: sub/deeper/c.txt, then the entries of sub, then
  // those of the root. pwoFilesFirst turns this round. Without pwoKeepCase names arrive in lower
  // case (b.png). The mask ignores case and does not limit the descent: "*.TXT" skips the entry
  // sub/ but still finds c.txt below it. "*.*" also matches names without a dot.
  const struct {
    const char* Mask;
    TPathWalkerOptions Options;
    QStringList Expected;
  } cases[] = {
      {"*",
       pwoKeepCase,
       {"sub/deeper/c.txt", "sub/B.png", "sub/deeper/", "a.txt", "sub/", "z.txt"}},
      {"*", 0, {"sub/deeper/c.txt", "sub/b.png", "sub/deeper/", "a.txt", "sub/", "z.txt"}},
      {"*",
       pwoKeepCase | pwoFilesFirst,
       {"a.txt", "sub/", "z.txt", "sub/B.png", "sub/deeper/", "sub/deeper/c.txt"}},
      {"*", pwoKeepCase | pwoFilesOnly, {"sub/deeper/c.txt", "sub/B.png", "a.txt", "z.txt"}},
      {"*", pwoKeepCase | pwoNoRecursion, {"a.txt", "sub/", "z.txt"}},
      {"*.TXT", pwoKeepCase, {"sub/deeper/c.txt", "a.txt", "z.txt"}},
      {"?.*", pwoKeepCase | pwoFilesOnly, {"sub/deeper/c.txt", "sub/B.png", "a.txt", "z.txt"}},
      {"*.*",
       pwoKeepCase,
       {"sub/deeper/c.txt", "sub/B.png", "sub/deeper/", "a.txt", "sub/", "z.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Mask) + " options " + std::to_string(c.Options));
    EXPECT_EQ(walk(root(), c.Mask, c.Options), c.Expected);
  }
}

TEST_F(PathWalker, RootIsTrimmedAbsoluteAndCaseAdjusted) {
  // Outer spaces and "/sub/.." are resolved, leaving the root itself. The reported root is lower
  // case although the folder on disk is "Root", and the walk must still find its files.
  TPathWalker lower("  " + root() + "/sub/..  ");
  EXPECT_EQ(lower.Root(), root().toLower() + "/");
  ASSERT_TRUE(lower.Next());
  EXPECT_EQ(lower.Current().FullPath(), root().toLower() + "/sub/deeper/c.txt");
  EXPECT_EQ(lower.Current().Name, "c.txt");
  EXPECT_EQ(lower.Current().RelativeDirectory, "sub/deeper/");
  EXPECT_EQ(lower.Current().Size, 1);
  EXPECT_EQ(lower.CurrentDirectory(), "sub/deeper/");
  EXPECT_NE(lower.Current().Time, 0);

  // A missing root, an empty folder and a root that is a file each give an empty walk, not an
  // error.
  EXPECT_TRUE(walk(Dir.Path("missing"), "*", 0).isEmpty());
  EXPECT_TRUE(walk(Dir.MakeDir("empty"), "*", 0).isEmpty());
  EXPECT_TRUE(walk(Dir.Path("Root/a.txt"), "*", 0).isEmpty());
}

TEST_F(PathWalker, LinksAreDeliveredButNeverEntered) {
  TContentDir outside;
  outside.Write("secret/file.txt", "x");
  Dir.Link("Root/sub/link", outside.Path("secret"));
  Dir.Write("Root/.hidden", "h");
  TPathWalker walker(root(), "*", pwoKeepCase);
  QStringList names;
  while (walker.Next()) {
    const TPWResult& entry = walker.Current();
    names << entry.Name;
    if (entry.Name == "link") {
      // The link points to a folder, yet it carries only the link attribute, not the directory
      // one.
      EXPECT_TRUE(entry.HasAttr(faSymLink));
      EXPECT_FALSE(entry.HasAttr(faDirectory));
    }
    if (entry.Name == ".hidden") {
      EXPECT_TRUE(entry.HasAttr(faHidden));
    }
  }
  // The target's file.txt is absent, so the link was not entered. The name .hidden sorts before
  // a.txt.
  EXPECT_EQ(names,
            (QStringList{"c.txt", "B.png", "deeper", "link", ".hidden", "a.txt", "sub", "z.txt"}));
}

}  // namespace
