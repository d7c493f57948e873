/*
 * Walks a directory tree and hands out one entry per call of Next(), using a stack of pending
 * searches instead of recursion. Entering a directory reads and sorts all its entries, then pushes
 * up to two searches: one whose entries are reported and one whose subdirectories are entered.
 * Next() works on the top of the stack until it finds an entry to report. Searches and the current
 * result share the open directory, so subdirectories are opened, and callers can act on entries,
 * relative to it and not by full path.
 */
#include "content/PathWalker.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <ctime>
#include <utility>

#include "sharelib/components/FileOperations.h"

// Closes the descriptor when the last search or result sharing it lets go. Copying is forbidden
// because two copies would close the same descriptor twice.
struct TDirectoryHandle {
  explicit TDirectoryHandle(int fd) : Fd(fd) {}
  ~TDirectoryHandle() { ::close(Fd); }
  TDirectoryHandle(const TDirectoryHandle&) = delete;
  TDirectoryHandle& operator=(const TDirectoryHandle&) = delete;
  const int Fd;
};

struct TPathWalker::TEntry {
  QString Name;
  QByteArray NativeName;
  std::uint32_t Attr = 0;
  qint64 Size = 0;
  std::int32_t Time = 0;
};

// One open directory search: the entries still to come.
struct TPathWalker::TSearchCommand {
  QString Directory;
  bool IsDirectorySearch = false;
  std::shared_ptr<const TDirectoryHandle> Handle;
  std::vector<TEntry> Entries;
  // Stays below Entries.size() while the search is on the stack: empty searches are not pushed and
  // used-up ones are popped.
  std::size_t Index = 0;
};

namespace {

const QString kDelimiter = QStringLiteral("/");

// Packs local time into the DOS layout: years since 1980, month, day, hour, minute and half
// seconds. 2024-03-05 10:20:31 gives the fields 44, 3, 5, 10, 20 and 15. Earlier years give 0, and
// years after 2107 are held at 127 to fit seven bits.
std::int32_t dosDateTime(time_t time) {
  struct tm local {};
  if (!localtime_r(&time, &local) || local.tm_year < 80) return 0;
  const unsigned year = static_cast<unsigned>(std::min(local.tm_year - 80, 127));
  const std::uint32_t packed =
      (year << 25) | (static_cast<unsigned>(local.tm_mon + 1) << 21) |
      (static_cast<unsigned>(local.tm_mday) << 16) | (static_cast<unsigned>(local.tm_hour) << 11) |
      (static_cast<unsigned>(local.tm_min) << 5) | (static_cast<unsigned>(local.tm_sec) / 2);
  return static_cast<std::int32_t>(packed);
}

bool sameLetter(QChar a, QChar b) {
  return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// "*" any run of characters, "?" any one character.
bool matchesMask(QStringView name, QStringView mask) {
  // On a mismatch the last "*" takes one more character and matching resumes behind it. With
  // "*.txt" and "a.txt.txt", the first ".txt" leaves characters over, so the star grows until the
  // second one ends the name.
  qsizetype n = 0, m = 0, starMask = -1, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == u'*') {
      starMask = m++;
      starName = n;
    } else if (m < mask.size() && (mask[m] == u'?' || sameLetter(mask[m], name[n]))) {
      ++n;
      ++m;
    } else if (starMask >= 0) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == u'*')
    ++m;
  return m == mask.size();
}

QString trimmedPath(const QString& path) {
  qsizetype first = 0, last = path.size();
  while (first < last && path[first].unicode() <= u' ')
    ++first;
  while (last > first && path[last - 1].unicode() <= u' ')
    --last;
  return path.mid(first, last - first);
}

}  // namespace

QString TPWResult::FileName() const {
  return Walker ? Walker->AdjustCase(Name) : Name;
}

QString TPWResult::DirectoryName() const {
  return Walker ? Walker->AdjustCase(Directory) : Directory;
}

QString TPWResult::FullPath() const {
  QString path = DirectoryName() + FileName();
  if (HasAttr(faDirectory)) path += kDelimiter;
  return path;
}

// Valid only while this result holds the handle; the next call of Next() may replace and close it.
int TPWResult::DirectoryHandle() const {
  return handle_ ? handle_->Fd : -1;
}

TPathWalker::TPathWalker(const QString& Path) : TPathWalker(Path, QStringLiteral("*"), 0) {}

TPathWalker::TPathWalker(const QString& Path, const QString& Mask, TPathWalkerOptions Options)
    : options_(Options),
      mask_(Mask.isEmpty() || Mask == QLatin1String("*.*") ? QStringLiteral("*") : Mask) {
  // The root is opened under its original spelling; root_, perhaps lowercased, serves only for the
  // paths reported.
  rootNative_ = ExpandPath(trimmedPath(Path));
  if (!rootNative_.endsWith(kDelimiter)) rootNative_ += kDelimiter;
  root_ = AdjustCase(rootNative_);
}

TPathWalker::~TPathWalker() {
  while (!stack_.empty())
    stack_.pop_back();  // newest search first
}

QString TPathWalker::AdjustCase(const QString& Path) const {
  return options_ & pwoKeepCase ? Path : Path.toLower();
}

void TPathWalker::enter(const QString& directory, std::shared_ptr<const TDirectoryHandle> handle) {
  currentDirectory_ = AdjustCase(directory.mid(root_.size()));

  std::vector<TEntry> entries;
  // closedir also closes the descriptor it was given, so the listing uses a duplicate and the
  // shared handle stays open for later calls.
  const int listFd = ::fcntl(handle->Fd, F_DUPFD_CLOEXEC, 0);
  DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
  if (!dir && listFd >= 0) ::close(listFd);
  while (dir) {
    const dirent* item = ::readdir(dir);
    if (!item) break;
    const QByteArray name(item->d_name);
    if (name == "." || name == "..") continue;
    struct stat info {};
    // An entry that vanished since it was listed is skipped. Links are not followed, so a link to
    // a directory is reported as a link and not entered.
    if (::fstatat(handle->Fd, item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    TEntry entry;
    entry.NativeName = name;
    entry.Name = QFile::decodeName(name);
    if (S_ISDIR(info.st_mode)) entry.Attr |= faDirectory;
    if (S_ISLNK(info.st_mode)) entry.Attr |= faSymLink;
    if (!(info.st_mode & S_IWUSR)) entry.Attr |= faReadOnly;
    if (name.startsWith('.')) entry.Attr |= faHidden;
    entry.Size = S_ISREG(info.st_mode) ? info.st_size : 0;
    entry.Time = dosDateTime(info.st_mtime);
    entries.push_back(std::move(entry));
  }
  if (dir) ::closedir(dir);
  // Byte order of the names makes the walk independent of the order in which the file system lists
  // them.
  std::sort(entries.begin(), entries.end(),
            [](const TEntry& a, const TEntry& b) { return a.NativeName < b.NativeName; });

  TSearchCommand files{directory, false, handle, {}, 0};
  // Copies the entries, since the directory search below moves from the same vector. The mask
  // applies only here, so subdirectories that do not match it are still entered.
  for (const TEntry& entry : entries)
    if (matchesMask(entry.Name, mask_) && !(options_ & pwoFilesOnly && entry.Attr & faDirectory))
      files.Entries.push_back(entry);
  // The directory search looks at every entry but enters only directories.
  TSearchCommand directories{directory, true, handle, {}, 0};
  if (!(options_ & pwoNoRecursion))
    for (TEntry& entry : entries)
      if (entry.Attr & faDirectory) directories.Entries.push_back(std::move(entry));

  // The newest search is worked on first.
  auto push = [this](TSearchCommand& search) {
    if (!search.Entries.empty()) stack_.push_back(std::move(search));
  };
  if (options_ & pwoFilesFirst) {
    push(directories);
    push(files);
  } else {
    // With directories on top, everything below a subdirectory is reported before the subdirectory
    // itself, which lets a caller delete entries as they come.
    push(files);
    push(directories);
  }
}

bool TPathWalker::Next() {
  if (finished_) return false;
  if (!started_) {
    started_ = true;
    // One result object is reused for the whole walk, so a reference to it shows the new entry
    // after each call.
    current_ = std::make_unique<TPWResult>();
    current_->Walker = this;
    const int fd =
        ::open(QFile::encodeName(rootNative_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) enter(root_, std::make_shared<TDirectoryHandle>(fd));
  }
  while (!stack_.empty()) {
    TSearchCommand& top = stack_.back();
    const TEntry& entry = top.Entries[top.Index];
    TPWResult& current = *current_;
    current.Directory = top.Directory;
    current.RelativeDirectory = top.Directory.mid(root_.size());
    current.FromDirectorySearch = top.IsDirectorySearch;
    current.Time = entry.Time;
    current.Size = entry.Size;
    current.Attr = entry.Attr;
    current.Name = entry.Name;
    current.nativeName_ = entry.NativeName;
    current.handle_ = top.Handle;
    const bool fromDirectorySearch = top.IsDirectorySearch;
    // Must come before enter(), which pushes onto the same stack: the pop would otherwise remove a
    // new search, and growth could invalidate the reference.
    if (++top.Index >= top.Entries.size()) stack_.pop_back();  // `top` is gone from here on
    if (!fromDirectorySearch) return true;
    // Entered through the handle, never through a link.
    const int fd = ::openat(current.handle_->Fd, current.nativeName_.constData(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // A subdirectory that cannot be opened is passed over and the walk goes on. FullPath() ends in
    // a slash here, as enter() needs for building the paths below.
    if (fd >= 0) enter(current.FullPath(), std::make_shared<TDirectoryHandle>(fd));
  }
  finished_ = true;
  return false;
}
