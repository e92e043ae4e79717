#include "platform/dos/EntryExaminer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>

namespace quorv::dos {

namespace {

constexpr std::uint8_t kSpecialBits = kAttrHidden | kAttrSystem | kAttrDirectory;

bool WantedByMask(std::uint8_t attributes, std::uint16_t mask) {
  return (attributes & kSpecialBits & ~mask) == 0;
}

// getxattrat (Linux 6.13) looks up one name in an open directory instead of a
// whole path; its number is the same on these architectures.
#if defined(__x86_64__) || defined(__aarch64__) || (defined(__riscv) && __riscv_xlen == 64)
#ifndef SYS_getxattrat
#define SYS_getxattrat 464
#endif
#define QUORV_HAVE_GETXATTRAT 1
#endif

std::atomic<bool> getxattratMissing{false};

// user.DOSATTRIB of the entry name of an open directory: the length read, or
// -1 with errno.
ssize_t StoredAttribute(int dirFd, const std::string& name, const std::string& directoryStem,
                        char* value, std::size_t size) {
#ifdef QUORV_HAVE_GETXATTRAT
  if (!getxattratMissing.load(std::memory_order_relaxed)) {
    struct {
      std::uint64_t value;
      std::uint32_t size;
      std::uint32_t flags;
    } args{reinterpret_cast<std::uintptr_t>(value), static_cast<std::uint32_t>(size), 0};
    const long got =
        syscall(SYS_getxattrat, dirFd, name.c_str(), 0, kAttributeName, &args, sizeof args);
    // ENOSYS: an older kernel; EPERM: a sandbox that refuses calls it does not know.
    if (got >= 0 || (errno != ENOSYS && errno != EPERM)) return got;
    getxattratMissing = true;
  }
#else
  (void)dirFd;
#endif
  const std::string fullPath = directoryStem + name;
  return getxattr(fullPath.c_str(), kAttributeName, value, size);
}

}  // namespace

std::optional<std::uint8_t> ParseStoredBits(const char* text, ssize_t length) {
  if (length < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return std::nullopt;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text + 2, text + length, value, 16);
  if (error != std::errc{} || end == text + 2) return std::nullopt;
  return static_cast<std::uint8_t>(value & 0xFF);
}

Examiner::Examiner(const Location& directory, std::uint16_t mask, bool namesOnly, std::size_t asked)
    : mask_(mask), namesOnly_(namesOnly), fenceDirectory_(directory.fence) {
  static_assert(kDirectoryType == DT_DIR && kFileType == DT_REG);
  // Nothing is asked of the system: every entry is known by its name and kind.
  if (asked == 0) return;
  stem_.reserve(directory.host.size() + 1);
  stem_ = directory.host;
  if (!stem_.ends_with('/')) stem_ += '/';
  dirFd_ = open(directory.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd_ < 0) ThrowErrno(errno, directory.DosPath(), ErrnoTarget::Directory);
  // For a few entries, asking each costs no more than finding out.
  if (asked > 16) {
    char value[64];
    storesBits_ = !(getxattr(directory.host.c_str(), kAttributeName, value, sizeof value) < 0 &&
                    (errno == ENOTSUP || errno == EOPNOTSUPP));
  }
}

Examiner::~Examiner() {
  if (dirFd_ >= 0) close(dirFd_);
}

const std::filesystem::path& Examiner::Fence() const {
  std::call_once(fenceFound_, [this] { fence_ = RealPath(fenceDirectory_); });
  return fence_;
}

Examined Examiner::Examine(const std::string& hostName, unsigned char type) const {
  Examined result;
  if (NamedByKind(type)) {
    result.keep = true;
    result.attributes = type == DT_DIR ? kAttrDirectory : 0;
    return result;
  }
  struct statx status {};
  if (statx(dirFd_, hostName.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
            STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME, &status) != 0) {
    return result;  // gone since the directory was read
  }
  result.examined = true;
  result.size = status.stx_size;
  result.modified = status.stx_mtime.tv_sec;
  mode_t mode = status.stx_mode;
  // A mount root (or any entry, on a kernel that cannot tell) may lie on a
  // file system that keeps user attributes where the directory's does not.
  bool elsewhere = (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) == 0 ||
                   (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
  if (S_ISLNK(mode)) {
    result.link = true;
    // A link counts as its target while that stays on the drive.
    const std::string fullPath = stem_ + hostName;
    const std::filesystem::path target = RealPath(fullPath);
    const std::filesystem::path& fence = Fence();
    struct stat targetStatus {};
    if (target.empty() || fence.empty() || !IsWithin(target, fence) ||
        stat(fullPath.c_str(), &targetStatus) != 0) {
      result.keep = true;
      result.attributes = kAttrArchive;
      return result;
    }
    mode = targetStatus.st_mode;
    result.size = static_cast<std::uint64_t>(targetStatus.st_size);
    result.modified = targetStatus.st_mtim.tv_sec;
    elsewhere = true;
  }
  const bool isDirectory = S_ISDIR(mode);
  std::uint8_t attributes = isDirectory ? kAttrDirectory : 0;
  if (!isDirectory && (mode & S_IWUSR) == 0) attributes |= kAttrReadOnly;
  std::optional<std::uint8_t> stored;
  if (storesBits_ || elsewhere) {
    char text[64];
    stored = ParseStoredBits(text, StoredAttribute(dirFd_, hostName, stem_, text, sizeof text));
  }
  if (stored) {
    attributes = static_cast<std::uint8_t>(attributes | (*stored & kStoredBits));
  } else if (!isDirectory) {
    attributes |= kAttrArchive;
  }
  if (hostName.starts_with('.')) attributes |= kAttrHidden;
  result.keep = WantedByMask(attributes, mask_);
  result.attributes = attributes;
  return result;
}

}  // namespace quorv::dos
