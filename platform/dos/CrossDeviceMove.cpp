#include "platform/dos/CrossDeviceMove.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/FileDescriptor.h"
#include "platform/dos/DataCopy.h"
#include "platform/dos/DosError.h"

namespace quorv::dos {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAttributeName = "user.DOSATTRIB";  // where the DOS bits live

// One entry of the source as it was seen before anything was copied.
struct Entry {
  fs::path relative;  // empty for the source itself
  struct stat status {};
};

[[noreturn]] void Fail(int error, const std::string& shown) {
  ThrowErrno(error, shown);
}

fs::path Within(const fs::path& root, const fs::path& relative) {
  return relative.empty() ? root : root / relative;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// True while a file is still the one seen before the copy, unchanged.
bool Unchanged(const struct stat& seen, const struct stat& now) {
  return seen.st_dev == now.st_dev && seen.st_ino == now.st_ino && seen.st_size == now.st_size &&
         SameTime(seen.st_mtim, now.st_mtim);
}

void SurveyInto(const fs::path& from, const fs::path& relative, dev_t device,
                std::vector<Entry>& entries, const std::string& shown) {
  const fs::path path = Within(from, relative);
  Entry entry{relative, {}};
  if (lstat(path.c_str(), &entry.status) != 0) Fail(errno, shown);
  const mode_t type = entry.status.st_mode & S_IFMT;
  // Named pipes, devices and sockets have no content a copy could carry.
  if (type != S_IFREG && type != S_IFDIR && type != S_IFLNK) Fail(EACCES, shown);
  // A file system mounted inside would be copied and then emptied.
  if (entry.status.st_dev != device) Fail(EBUSY, shown);
  entries.push_back(entry);
  if (type != S_IFDIR) return;
  if (access(path.c_str(), W_OK | X_OK) != 0) Fail(errno, shown);  // its entries must go later
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename().string());
  if (error) Fail(error.value(), shown);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) SurveyInto(from, relative / name, device, entries, shown);
}

// Every entry of the source, each directory before what it holds.
std::vector<Entry> Survey(const fs::path& from, const fs::path& to, const std::string& shown) {
  struct stat parent {};
  if (stat(from.parent_path().c_str(), &parent) != 0) Fail(errno, shown);
  if (access(from.parent_path().c_str(), W_OK | X_OK) != 0) Fail(errno, shown);
  struct stat top {};
  if (lstat(from.c_str(), &top) != 0) Fail(errno, shown);
  if (S_ISDIR(top.st_mode)) {
    if (top.st_dev != parent.st_dev) Fail(EBUSY, shown);  // a mount point itself
    // Nor may a directory move into itself.
    for (fs::path up = to.parent_path(); !up.empty(); up = up.parent_path()) {
      struct stat status {};
      if (stat(up.c_str(), &status) == 0 && status.st_dev == top.st_dev &&
          status.st_ino == top.st_ino)
        Fail(EINVAL, shown);
      if (up == up.root_path()) break;
    }
  }
  std::vector<Entry> entries;
  SurveyInto(from, {}, top.st_dev, entries, shown);
  return entries;
}

// A new entry under a hidden name beside `to`: `create` makes it at the path
// it is given and answers 0 or the errno; taken names are passed over.
fs::path CreateBeside(const fs::path& to, const std::function<int(const fs::path&)>& create,
                      const std::string& shown) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = ".quorv-move-";
    for (int i = 0; i < 8; ++i) name += kLetters[random() % kLetters.size()];
    const fs::path path = to.parent_path() / name;
    const int error = create(path);
    if (error == 0) return path;
    if (error != EEXIST) Fail(error, shown);
  }
  Fail(EEXIST, shown);
}

// The DOS attributes (an extended attribute), where the target can keep them.
void CopyAttributes(const fs::path& source, const fs::path& target) {
  std::array<char, 64> value{};
  const ssize_t length = lgetxattr(source.c_str(), kAttributeName, value.data(), value.size());
  if (length > 0)
    lsetxattr(target.c_str(), kAttributeName, value.data(), static_cast<std::size_t>(length), 0);
}

// Appends everything of `in` to `out`.
void CopyData(int in, int out, const std::string& shown) {
  if (const std::optional<DataCopyFailure> failure = AppendData(in, out))
    Fail(failure->error, shown);
}

// One plain file into `target`, a new empty file of ours: data flushed to the
// disk, then checked.
void CopyFile(const fs::path& source, const Entry& entry, const fs::path& target,
              const std::string& shown) {
  FileDescriptor in(open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (in.get() < 0) Fail(errno, shown);
  struct stat opened {};
  if (fstat(in.get(), &opened) != 0) Fail(errno, shown);
  if (!Unchanged(entry.status, opened)) Fail(EBUSY, shown);
  FileDescriptor out(open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW));
  if (out.get() < 0) Fail(errno, shown);
  CopyData(in.get(), out.get(), shown);
  if (fsync(out.get()) != 0) Fail(errno, shown);
  struct stat after {};
  struct stat copied {};
  if (fstat(in.get(), &after) != 0 || fstat(out.get(), &copied) != 0) Fail(errno, shown);
  if (!Unchanged(entry.status, after) || copied.st_size != entry.status.st_size)
    Fail(EBUSY, shown);  // the source changed while it was copied
  if (fchown(out.get(), entry.status.st_uid, entry.status.st_gid) != 0) {
    // Another owner's file copied by an ordinary user stays the mover's.
  }
  if (fchmod(out.get(), entry.status.st_mode & 07777) != 0) Fail(errno, shown);
  const timespec times[2] = {entry.status.st_atim, entry.status.st_mtim};
  futimens(out.get(), times);
  if (close(out.Release()) != 0) Fail(errno, shown);
  CopyAttributes(source, target);
}

// Removes a copy of ours, read-only directories in it included; links in it
// are removed, never followed.
void RemoveCopy(const fs::path& copy) {
  std::error_code ignored;
  struct stat top {};
  if (lstat(copy.c_str(), &top) == 0 && S_ISDIR(top.st_mode)) {
    chmod(copy.c_str(), 0700);
    for (fs::recursive_directory_iterator it(copy, ignored), end; !ignored && it != end;
         it.increment(ignored)) {
      if (it->is_directory(ignored) && !it->is_symlink(ignored)) chmod(it->path().c_str(), 0700);
    }
  }
  fs::remove_all(copy, ignored);
}

// The copy of every entry, below a temporary name beside `to`; answers that name.
fs::path CopyAll(const fs::path& from, const std::vector<Entry>& entries, const fs::path& to,
                 const std::string& shown) {
  fs::path copy;
  try {
    for (const Entry& entry : entries) {
      const fs::path source = Within(from, entry.relative);
      const mode_t type = entry.status.st_mode & S_IFMT;
      std::string linkText;
      if (type == S_IFLNK) {
        linkText.resize(static_cast<std::size_t>(entry.status.st_size) + 1);
        const ssize_t length = readlink(source.c_str(), linkText.data(), linkText.size());
        if (length < 0) Fail(errno, shown);
        if (static_cast<std::size_t>(length) >= linkText.size()) Fail(EBUSY, shown);
        linkText.resize(static_cast<std::size_t>(length));
      }
      auto make = [&](const fs::path& path) -> int {
        int result = 0;
        if (type == S_IFDIR) {
          result = mkdir(path.c_str(), 0700);
        } else if (type == S_IFLNK) {
          result = symlink(linkText.c_str(), path.c_str());
        } else {
          const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
          result = fd < 0 ? -1 : close(fd);
        }
        return result == 0 ? 0 : errno;
      };
      fs::path target;
      if (entry.relative.empty()) {
        copy = CreateBeside(to, make, shown);
        target = copy;
      } else {
        target = copy / entry.relative;
        if (const int error = make(target); error != 0) Fail(error, shown);
      }
      if (type == S_IFREG) {
        CopyFile(source, entry, target, shown);
      } else if (type == S_IFLNK) {
        if (lchown(target.c_str(), entry.status.st_uid, entry.status.st_gid) != 0) {
          // As for files: an ordinary user's copy stays the user's.
        }
        const timespec times[2] = {entry.status.st_atim, entry.status.st_mtim};
        utimensat(AT_FDCWD, target.c_str(), times, AT_SYMLINK_NOFOLLOW);
      }
    }
    // Directories get their own permissions and times once nothing more is
    // written into them.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
      if (!S_ISDIR(it->status.st_mode)) continue;
      const fs::path target = Within(copy, it->relative);
      CopyAttributes(Within(from, it->relative), target);
      if (chown(target.c_str(), it->status.st_uid, it->status.st_gid) != 0) {
        // As for files.
      }
      if (chmod(target.c_str(), it->status.st_mode & 07777) != 0) Fail(errno, shown);
      const timespec times[2] = {it->status.st_atim, it->status.st_mtim};
      utimensat(AT_FDCWD, target.c_str(), times, 0);
    }
  } catch (...) {
    if (!copy.empty()) RemoveCopy(copy);
    throw;
  }
  return copy;
}

// rename(2) that never replaces what is at `to`.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  struct stat status {};
  if (lstat(to.c_str(), &status) == 0) return EEXIST;
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

void MoveAcrossFileSystems(const fs::path& from, const fs::path& to, const std::string& shown) {
  const std::vector<Entry> entries = Survey(from, to, shown);
  const fs::path copy = CopyAll(from, entries, to, shown);
  if (const int error = RenameNoReplace(copy, to); error != 0) {
    RemoveCopy(copy);
    Fail(error, shown);
  }

  // The source goes, its contents before each directory; an entry that
  // changed since it was copied stops the removal.
  std::size_t removed = 0;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const fs::path path = Within(from, it->relative);
    struct stat now {};
    int error = lstat(path.c_str(), &now) != 0 ? errno : 0;
    if (error == 0 && !S_ISDIR(now.st_mode) && !Unchanged(it->status, now)) error = EBUSY;
    if (error == 0 && (S_ISDIR(now.st_mode) ? rmdir(path.c_str()) : unlink(path.c_str())) != 0)
      error = errno;
    if (error != 0) {
      // Nothing of the source gone yet: the move is undone, as if never tried.
      if (removed == 0) RemoveCopy(to);
      Fail(error, shown);
    }
    ++removed;
  }
}

}  // namespace quorv::dos
