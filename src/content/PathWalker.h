#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// Options of a walk (a bit mask).
enum TPathWalkerOption : std::uint8_t {
  pwoNoRecursion = 1,  // walk only the top directory
  pwoFilesFirst = 2,   // a directory's entries before the trees below it
  pwoKeepCase = 4,     // paths keep their letter case (otherwise lower case)
  pwoFilesOnly = 8,    // deliver no directories
};
using TPathWalkerOptions = std::uint8_t;

// Attribute bits of a delivered entry.
constexpr std::uint32_t faReadOnly = 0x01;  // the owner may not write it
constexpr std::uint32_t faHidden = 0x02;    // its name begins with "."
constexpr std::uint32_t faDirectory = 0x10;
constexpr std::uint32_t faSymLink = 0x400;  // a symbolic link, never followed

class TPathWalker;
struct TDirectoryHandle;

// One delivered entry.
class TPWResult {
 public:
  TPathWalker* Walker = nullptr;
  QString Directory;          // absolute, with a trailing "/"
  QString RelativeDirectory;  // Directory without the walker's Root
  bool FromDirectorySearch = false;
  std::int32_t Time = 0;  // last write, as a DOS date and time in local time
  qint64 Size = 0;
  std::uint32_t Attr = 0;
  QString Name;

  // Name, case-adjusted as the walker's Root is.
  QString FileName() const;
  // Directory, case-adjusted.
  QString DirectoryName() const;
  // DirectoryName and FileName; a directory gets a trailing "/".
  QString FullPath() const;
  bool HasAttr(std::uint32_t Mask) const { return (Attr & Mask) != 0; }

  // The open directory that holds the entry and the entry's name as the file
  // system spells it: removing through them cannot be redirected by a link
  // or a rename above the entry.
  int DirectoryHandle() const;
  const QByteArray& NativeName() const { return nativeName_; }

 private:
  friend class TPathWalker;
  std::shared_ptr<const TDirectoryHandle> handle_;
  QByteArray nativeName_;
};

// Walks a directory tree one entry at a time. By default every directory is
// delivered after its contents, and within a directory the trees below it
// come before its own entries, so deleting in delivery order always meets
// empty directories. Symbolic links are delivered as entries of their own
// and never entered. Entries of a directory come in byte order of their
// names; "." and ".." never.
class TPathWalker {
 public:
  explicit TPathWalker(const QString& Path);
  // Path trimmed and made absolute; Mask is a pattern of "*" and "?" matched
  // without regard to case, "*.*" matching every name.
  TPathWalker(const QString& Path, const QString& Mask, TPathWalkerOptions Options);
  ~TPathWalker();
  TPathWalker(const TPathWalker&) = delete;
  TPathWalker& operator=(const TPathWalker&) = delete;

  // Delivers the next entry into Current; false once the walk is over.
  bool Next();
  const TPWResult& Current() const { return *current_; }

  const QString& Root() const { return root_; }
  const QString& CurrentDirectory() const { return currentDirectory_; }
  bool Finished() const { return finished_; }
  // Path turned to lower case unless the walk keeps case.
  QString AdjustCase(const QString& Path) const;

 private:
  struct TEntry;
  struct TSearchCommand;
  void enter(const QString& directory, std::shared_ptr<const TDirectoryHandle> handle);

  std::unique_ptr<TPWResult> current_;
  QString root_;
  QString rootNative_;  // Root as given, in its own case, for opening
  QString currentDirectory_;
  TPathWalkerOptions options_;
  QString mask_;
  bool started_ = false;
  bool finished_ = false;
  std::vector<TSearchCommand> stack_;
};
