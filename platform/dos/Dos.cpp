/*
 * Dos holds the current drive and a current directory per drive, over a DriveMap of host roots.
 * ChildEnvironment hands this state to child programs as environment variables, and
 * FromEnvironment reads it back. QUORV_DOS_DRIVE picks the drive, and each QUORV_DOS_DIR_ variable
 * restores its drive's directory. Without that variable, the start directory comes from the host's
 * working directory. Disk queries stat the drive's root and turn statvfs figures into DOS
 * geometry.
 */
#include "platform/dos/Dos.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "platform/dos/DosInternals.h"
#include "platform/dos/ShortNames.h"

namespace quorv::dos {

namespace {

char UpperDrive(char drive) {
  return (drive >= 'a' && drive <= 'z') ? static_cast<char>(drive - 'a' + 'A') : drive;
}

// For example, "QUORV_DOS_DIR_" and 'D' give "QUORV_DOS_DIR_D".
std::string StateVariable(const char* prefix, char drive) {
  return prefix + std::string(1, drive);
}

// "\WORK\SUB" as DOS names; empty when the text is no valid absolute path.
std::optional<std::vector<std::string>> DirectoryFromState(const char* text) {
  if (text == nullptr) return std::nullopt;
  try {
    // 'C' is only the parsing default. Any colon is refused, even in "C:\WORK", because the drive
    // comes from the variable's name; a relative path is refused as well.
    const ParsedPath parsed = ParseDosPath(text, 'C', false);
    if (!parsed.absolute || parsed.drive != 'C' ||
        std::string_view(text).find(':') != std::string_view::npos) {
      return std::nullopt;
    }
    std::vector<std::string> names;
    // Each normalized part contributes its DOS name as one directory level.
    for (const NamePart& part : NormalizeParts(parsed.parts, true, {})) names.push_back(part.dos);
    return names;
  } catch (const DosError&) {
    // A malformed value is reported as absent, so that drive keeps its directory instead of
    // startup failing.
    return std::nullopt;
  }
}

}  // namespace

std::string FindEntry::Base() const {
  // Dot entries keep their whole name as the base. Otherwise the base ends at the first dot, so
  // "A.B.C" has base "A" and extension "B.C".
  if (name == "." || name == "..") return name;
  return name.substr(0, name.find('.'));
}

std::string FindEntry::Extension() const {
  if (name == "." || name == "..") return {};
  const std::size_t dot = name.find('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

Dos::Dos(DriveMap drives) : drives_(std::move(drives)) {
  // C is chosen when it has a root; otherwise the first drive from kFirstDrive that has one. If no
  // drive has a root, C stays.
  currentDrive_ = 'C';
  if (drives_.Root('C').empty()) {
    for (char drive = kFirstDrive; drive <= kLastDrive; ++drive) {
      if (!drives_.Root(drive).empty()) {
        currentDrive_ = drive;
        break;
      }
    }
  }
}

Dos Dos::FromEnvironment() {
  Dos dos(LoadDriveMap());
  const char* drive = std::getenv("QUORV_DOS_DRIVE");
  // Only a one-character drive letter counts as inherited state. Anything else falls through to
  // the host working directory, and then no directory variables are read.
  if (drive != nullptr && std::string_view(drive).size() == 1 && IsDriveLetter(drive[0])) {
    dos.currentDrive_ = UpperDrive(drive[0]);
    // A drive whose variable is missing or invalid keeps the directory the constructor gave it.
    for (char letter = kFirstDrive; letter <= kLastDrive; ++letter) {
      const auto dir =
          DirectoryFromState(std::getenv(StateVariable("QUORV_DOS_DIR_", letter).c_str()));
      if (dir) DosInternals::CurrentDir(dos, letter) = *dir;
    }
    return dos;
  }
  std::error_code error;
  const std::filesystem::path start = std::filesystem::current_path(error);
  if (error) {
    throw DosError(kPathNotFound, "the current directory cannot be read: " + error.message());
  }
  dos.SetStartDirectory(start);
  return dos;
}

bool Dos::HasDisk(char drive) const {
  if (!IsDriveLetter(drive)) return false;
  const std::filesystem::path& root = drives_.Root(drive);
  struct stat status {};
  // stat follows links, so a root that is a link to a directory counts as a disk.
  return !root.empty() && stat(root.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void Dos::SetCurrentDrive(char drive) {
  if (!IsDriveLetter(drive))
    throw DosError(kDeviceUnavailable, std::string("no drive ") + drive + ":");
  drive = UpperDrive(drive);
  if (!HasDisk(drive))
    throw DosError(kDiskNotReady, std::string("drive ") + drive + ": has no disk");
  currentDrive_ = drive;
}

std::string Dos::CurrentDirectory(char drive) const {
  if (drive == 0) drive = currentDrive_;
  if (!IsDriveLetter(drive))
    throw DosError(kDeviceUnavailable, std::string("no drive ") + drive + ":");
  drive = UpperDrive(drive);
  return DosPathText(drive, DosInternals::CurrentDir(*this, drive));
}

std::string Dos::VolumeLabel(char drive) const {
  if (drive == 0) drive = currentDrive_;
  if (!IsDriveLetter(drive))
    throw DosError(kDeviceUnavailable, std::string("no drive ") + drive + ":");
  return drives_.Label(drive);
}

DiskGeometry Dos::DiskFree(char drive) const {
  const DiskBytes bytes = DiskSize(drive);
  return GeometryFromBytes(bytes.total, bytes.free);
}

DiskBytes Dos::DiskSize(char drive) const {
  if (drive == 0) drive = currentDrive_;
  if (!IsDriveLetter(drive))
    throw DosError(kDeviceUnavailable, std::string("no drive ") + drive + ":");
  drive = UpperDrive(drive);
  if (!HasDisk(drive))
    throw DosError(kDiskNotReady, std::string("drive ") + drive + ": has no disk");
  struct statvfs figures {};
  if (statvfs(drives_.Root(drive).c_str(), &figures) != 0) {
    ThrowErrno(errno, std::string(1, drive) + ":", ErrnoTarget::Directory);
  }
  // Some file systems report f_frsize as 0, and then f_bsize is the unit. For example, 1000 blocks
  // of 4096 give 4,096,000 bytes. f_bavail counts only the space an unprivileged user may write.
  const std::uint64_t unit = figures.f_frsize != 0 ? figures.f_frsize : figures.f_bsize;
  return DiskBytes{static_cast<std::uint64_t>(figures.f_blocks) * unit,
                   static_cast<std::uint64_t>(figures.f_bavail) * unit};
}

std::vector<std::pair<std::string, std::string>> Dos::ChildEnvironment() const {
  std::vector<std::pair<std::string, std::string>> variables;
  for (char drive = kFirstDrive; drive <= kLastDrive; ++drive) {
    // Every letter is emitted, unset drives with an empty root, so a child sees the whole map.
    variables.emplace_back(StateVariable("QUORV_DRIVE_", drive), drives_.Root(drive).string());
    variables.emplace_back(StateVariable("QUORV_LABEL_", drive), drives_.Label(drive));
  }
  variables.emplace_back("QUORV_HOME", drives_.installDir.string());
  variables.emplace_back("QUORV_DOS_DRIVE", std::string(1, currentDrive_));
  for (char drive = kFirstDrive; drive <= kLastDrive; ++drive) {
    const std::string path = DosPathText(drive, DosInternals::CurrentDir(*this, drive));
    // substr(2) drops the drive letter and colon, leaving the colon-free form that
    // DirectoryFromState accepts back.
    variables.emplace_back(StateVariable("QUORV_DOS_DIR_", drive), path.substr(2));
  }
  return variables;
}

}  // namespace quorv::dos
