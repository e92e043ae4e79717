/*
 * Carries out the file-level DOS operations: opening, existence tests, erasing by pattern,
 * checking a file can be erased, renaming, and making and removing directories, all on top of the
 * path walk in DosInternals. Each operation first locates its DOS path as a Location. It then
 * refuses what DOS refuses (roots, read-only files, the install directory, places reached through
 * a link) with a DosError naming the DOS path. Only after that does it call the host, mapping
 * errno through ThrowErrno or ErrorNumberFromErrno. Rename keeps the DOS rule that an existing
 * target is never overwritten.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "platform/dos/CrossDeviceMove.h"
#include "platform/dos/DosInternals.h"
#include "platform/dos/ShortNames.h"

namespace quorv::dos {

namespace {

// Read-only in DOS terms means a non-directory whose owner write bit is clear. stat follows links,
// so a link reports its target, and a missing file counts as not read-only.
bool IsReadOnlyFile(const std::filesystem::path& host) {
  struct stat status {};
  return stat(host.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) &&
         (status.st_mode & S_IWUSR) == 0;
}

// rename(2) that never replaces an existing target.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  // With RENAME_NOREPLACE an existing target makes the call fail with EEXIST. EINVAL or ENOSYS
  // mean the file system or kernel lacks the flag, which the lines below handle.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // File systems without RENAME_NOREPLACE: check, then rename.
  struct stat status {};
  // lstat, so that a dangling link at the target still counts as an existing entry.
  if (lstat(to.c_str(), &status) == 0) {
    errno = EEXIST;
    return -1;
  }
  return rename(from.c_str(), to.c_str());
}

}  // namespace

// Input needs an existing file (53). Output, Replace and Append refuse an existing read-only file
// with 75 before anything is opened. Binary is left to OpenHost, which opens a read-only file for
// reading only.
DosFile Dos::Open(std::string_view path, OpenMode mode) const {
  const Location location = DosInternals::Locate(*this, path);
  const std::string shown = location.DosPath();
  if (location.isDirectory || location.isRoot) throw DosError(kPathFileAccess, shown);
  if (!location.exists && mode == OpenMode::Input) throw DosError(kFileNotFound, shown);
  if (location.exists &&
      (mode == OpenMode::Output || mode == OpenMode::Replace || mode == OpenMode::Append) &&
      IsReadOnlyFile(location.host)) {
    throw DosError(kPathFileAccess, shown + " is read-only");
  }
  return DosFile::OpenHost(location.host, mode, shown);
}

// Only what opens for input counts. A directory, a root, a bad name, a drive without a disk or any
// other DosError gives false.
bool Dos::Exists(std::string_view path) const {
  try {
    Open(path, OpenMode::Input).Close();
    return true;
  } catch (const DosError&) {
    return false;
  }
}

// Erases every match it can and returns how many it erased. The first failure is kept and thrown
// after the loop, so one read-only file does not spare the files after it.
int Dos::Delete(std::string_view pattern, std::uint16_t attributeMask) {
  std::string namePattern;
  const Location directory = DosInternals::LocateSearch(*this, pattern, namePattern);
  DosInternals::CheckErasableIn(directory);
  // A file named without wildcards is erased whatever its bits, as COPY copies it.
  if (IsValidShortName(namePattern)) attributeMask |= kAttrHidden | kAttrSystem;
  // Only the hidden and system bits go to Find, so directories and the volume label are never
  // listed for erasing.
  const std::vector<FindEntry> matches =
      Find(pattern, static_cast<std::uint16_t>(attributeMask & (kAttrHidden | kAttrSystem)));
  // No match at all is 53, even when the matches were only filtered out by the mask.
  if (matches.empty()) throw DosError(kFileNotFound, std::string(pattern));
  int erased = 0;
  std::optional<DosError> firstFailure;
  for (const FindEntry& entry : matches) {
    const std::filesystem::path host = std::filesystem::path(directory.host) / entry.hostName;
    const std::string shown = DosPathText(directory.drive, directory.dosParts) +
                              (directory.isRoot ? "" : "\\") + entry.name;
    struct stat status {};
    const bool isLink = lstat(host.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
    // A link is unlinked even when it reports read-only, since unlink removes the link itself and
    // leaves the read-only target alone.
    if ((entry.attributes & kAttrReadOnly) != 0 && !isLink) {
      if (!firstFailure) firstFailure.emplace(kPathFileAccess, shown + " is read-only");
      continue;
    }
    if (unlink(host.c_str()) != 0) {
      if (!firstFailure) firstFailure.emplace(ErrorNumberFromErrno(errno), shown);
      continue;
    }
    ++erased;
  }
  if (firstFailure) throw *firstFailure;
  return erased;
}

// The checks Delete makes, for one named file, without erasing it. A link itself may go, but
// nothing reached through a directory link may.
void Dos::CheckErasable(std::string_view path) const {
  const Location location = DosInternals::Locate(*this, path);
  const std::string shown = location.DosPath();
  if (!location.exists || location.isDirectory || location.isRoot) {
    throw DosError(kFileNotFound, shown);
  }
  if (location.throughLink) {
    throw DosError(kPathFileAccess,
                   shown + " is reached through a link; nothing is erased through one");
  }
  if (!location.isLink && IsReadOnlyFile(location.host)) {
    throw DosError(kPathFileAccess, shown + " is read-only");
  }
}

void Dos::Rename(std::string_view from, std::string_view to) {
  // The drives are compared from the parsed text alone, so a rename across drives is refused
  // before either path is looked up.
  const char fromDrive = ParseDosPath(from, currentDrive_, false).drive;
  const char toDrive = ParseDosPath(to, currentDrive_, false).drive;
  if (fromDrive != toDrive) {
    throw DosError(kRenameAcrossDisks, std::string(from) + " -> " + std::string(to));
  }
  const Location source = DosInternals::Locate(*this, from);
  if (!source.exists) throw DosError(kFileNotFound, source.DosPath());
  if (source.isRoot || source.isInstallRoot) throw DosError(kPathFileAccess, source.DosPath());
  const Location target = DosInternals::Locate(*this, to);
  // An existing target of any kind, or a root, is never replaced.
  if (target.exists || target.isRoot) throw DosError(kFileAlreadyExists, target.DosPath());
  if (RenameNoReplace(source.host, target.host) == 0) return;
  // The same drive may span several host file systems (D: is /): there a
  // rename is a move, copy first, source last.
  if (errno == EXDEV) {
    MoveAcrossFileSystems(source.host, target.host, target.DosPath());
    return;
  }
  ThrowErrno(errno, target.DosPath());
}

void Dos::MakeDirectory(std::string_view path) {
  const Location location = DosInternals::Locate(*this, path);
  // An existing entry, file or directory, is refused with 75. The mode 0777 is trimmed by the
  // process umask.
  if (location.exists) throw DosError(kPathFileAccess, location.DosPath() + " exists");
  if (mkdir(location.host.c_str(), 0777) != 0) {
    ThrowErrno(errno, location.DosPath(), ErrnoTarget::Directory);
  }
}

void Dos::RemoveDirectory(std::string_view path) {
  const Location location = DosInternals::Locate(*this, path);
  const std::string shown = location.DosPath();
  if (!location.exists || !location.isDirectory) throw DosError(kPathNotFound, shown);
  // The install directory is refused both as \QUORV and under any other path whose real path is
  // that directory.
  if (location.isRoot || DosInternals::IsInstallDirectory(*this, location)) {
    throw DosError(kPathFileAccess, shown);
  }
  // This compares the DOS names with this drive's current directory only. A directory that holds
  // the current directory is not empty, so rmdir fails on it below.
  if (DosInternals::CurrentDir(*this, location.drive) == location.dosParts) {
    throw DosError(kPathFileAccess, shown + " is the current directory");
  }
  if (location.throughLink) {
    throw DosError(kPathFileAccess,
                   shown + " is reached through a link; nothing is removed through one");
  }
  // A directory link goes itself; what it leads to stays.
  const int removed =
      location.isLink ? unlink(location.host.c_str()) : rmdir(location.host.c_str());
  if (removed != 0) ThrowErrno(errno, shown, ErrnoTarget::Directory);
}

}  // namespace quorv::dos
