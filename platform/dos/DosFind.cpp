#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>

#include "platform/dos/DosInternals.h"
#include "platform/dos/ShortNames.h"

namespace quorv::dos {

namespace {

constexpr const char* kAttributeName = "user.DOSATTRIB";
constexpr std::uint8_t kStoredBits = kAttrHidden | kAttrSystem | kAttrArchive;
constexpr std::uint8_t kSpecialBits = kAttrHidden | kAttrSystem | kAttrDirectory;

// The bits kept in user.DOSATTRIB ("0x20"); none when there is no such attribute.
std::optional<std::uint8_t> StoredBits(const std::filesystem::path& hostPath) {
  char text[64];
  const ssize_t length = getxattr(hostPath.c_str(), kAttributeName, text, sizeof text);
  if (length < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return std::nullopt;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text + 2, text + length, value, 16);
  if (error != std::errc{} || end == text + 2) return std::nullopt;
  return static_cast<std::uint8_t>(value & 0xFF);
}

FindEntry EntryFromStatus(std::string name, const struct stat& status, std::uint8_t attributes,
                          std::string hostName) {
  FindEntry entry;
  entry.name = std::move(name);
  entry.attributes = attributes;
  entry.size = (attributes & kAttrDirectory) ? 0 : static_cast<std::uint64_t>(status.st_size);
  entry.modified = DosTimeOf(status.st_mtim.tv_sec);
  entry.hostName = std::move(hostName);
  return entry;
}

bool WantedByMask(std::uint8_t attributes, std::uint16_t mask) {
  return (attributes & kSpecialBits & ~mask) == 0;
}

// The label as find-first names it: 8 characters, a dot, the rest.
std::string LabelEntryName(const std::string& label) {
  return label.size() > 8 ? label.substr(0, 8) + "." + label.substr(8) : label;
}

}  // namespace

DosDateTime DosTimeOf(std::int64_t secondsSinceEpoch) {
  const auto seconds = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr || local.tm_year < 80) return DosDateTime{};
  if (local.tm_year > 207) return DosDateTime{2107, 12, 31, 23, 59, 58};
  return DosDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::uint8_t AttributesOf(const struct stat& status, std::string_view hostName,
                          const std::filesystem::path& hostPath) {
  const bool directory = S_ISDIR(status.st_mode);
  std::uint8_t attributes = directory ? kAttrDirectory : 0;
  if (!directory && (status.st_mode & S_IWUSR) == 0) attributes |= kAttrReadOnly;
  if (const auto stored = StoredBits(hostPath)) {
    attributes = static_cast<std::uint8_t>(attributes | (*stored & kStoredBits));
  } else if (!directory) {
    attributes |= kAttrArchive;
  }
  if (hostName.starts_with('.')) attributes |= kAttrHidden;
  return attributes;
}

std::string Dos::ListingPattern(std::string_view path) const {
  std::string pattern(path);
  if (pattern.empty() || pattern.ends_with(':') || pattern.ends_with('\\') ||
      pattern.ends_with('/')) {
    pattern += "*.*";
  } else if (pattern.find_first_of("*?") == std::string::npos) {
    const ResolvedPath named = Resolve(pattern);
    if (named.exists && named.isDirectory) pattern += "\\*.*";
  }
  return pattern;
}

std::vector<FindEntry> Dos::Find(std::string_view pattern, std::uint16_t attributeMask,
                                 FindDetail detail) const {
  std::string namePattern;
  const Location directory = DosInternals::LocateSearch(*this, pattern, namePattern);
  const std::string shown = directory.DosPath();
  std::vector<FindEntry> found;

  if (directory.isRoot && (attributeMask & kAttrVolumeLabel) != 0) {
    const std::string& label = drives_.Label(directory.drive);
    const std::string labelName = LabelEntryName(label);
    if (!label.empty() && MatchesPattern(labelName, namePattern)) {
      struct stat status {};
      stat(directory.host.c_str(), &status);
      found.push_back(EntryFromStatus(labelName, status, kAttrVolumeLabel, {}));
    }
  }
  if (attributeMask == kAttrVolumeLabel) return found;

  const bool wantDirectories = (attributeMask & kAttrDirectory) != 0;
  // Every kind of entry is wanted, so only names and kinds are needed.
  const bool namesOnly =
      detail == FindDetail::NamesOnly &&
      (attributeMask & (kAttrHidden | kAttrSystem)) == (kAttrHidden | kAttrSystem);
  if (!directory.isRoot && wantDirectories) {
    struct stat status {};
    for (const char* dots : {".", ".."}) {
      if (!MatchesPattern(dots, namePattern)) continue;
      const std::filesystem::path dotsHost =
          std::string_view(dots) == "." ? directory.host : directory.parentHost;
      if (stat(dotsHost.c_str(), &status) != 0) status = {};
      found.push_back(EntryFromStatus(dots, status, kAttrDirectory, {}));
    }
  }
  if (directory.isRoot && wantDirectories && DosInternals::InstallPresent(*this) &&
      MatchesPattern("QUORV", namePattern)) {
    struct stat status {};
    if (stat(drives_.installDir.c_str(), &status) == 0) {
      found.push_back(EntryFromStatus("QUORV", status, kAttrDirectory, {}));
    }
  }

  const std::vector<HostEntry> entries =
      DosInternals::ReadDirectory(*this, directory.host, directory.isRoot, shown);
  const int dirFd = open(directory.host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) ThrowErrno(errno, shown, ErrnoTarget::Directory);
  std::string hostPath = directory.host.string();
  if (!hostPath.ends_with('/')) hostPath += '/';
  const std::size_t hostPathStem = hostPath.size();
  // A name without wildcards is looked up as every path is; a pattern is matched.
  const bool byName = IsValidShortName(namePattern);
  const HostEntry* namedEntry = byName ? DosInternals::EntryNamed(entries, namePattern) : nullptr;
  for (const HostEntry& entry : entries) {
    if (byName ? &entry != namedEntry : !MatchesPattern(entry.dosName, namePattern)) continue;
    if (entry.hostName.starts_with('.') && (attributeMask & kAttrHidden) == 0) continue;
    if (entry.type == DT_DIR && !wantDirectories) continue;
    if (namesOnly && (entry.type == DT_DIR || entry.type == DT_REG)) {
      FindEntry named;
      named.name = entry.dosName;
      named.hostName = entry.hostName;
      named.attributes = entry.type == DT_DIR ? kAttrDirectory : 0;
      found.push_back(std::move(named));
      continue;
    }
    hostPath.resize(hostPathStem);
    hostPath += entry.hostName;
    struct stat status {};
    if (fstatat(dirFd, entry.hostName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISLNK(status.st_mode)) {
      // A link counts as its target while that stays on the drive.
      const std::filesystem::path target = RealPath(hostPath);
      const std::filesystem::path fence = RealPath(directory.fence);
      struct stat targetStatus {};
      if (!target.empty() && !fence.empty() && IsWithin(target, fence) &&
          stat(hostPath.c_str(), &targetStatus) == 0) {
        status = targetStatus;
      } else {
        status.st_mode = S_IFREG | (status.st_mode & 07777);
        found.push_back(EntryFromStatus(entry.dosName, status, kAttrArchive, entry.hostName));
        continue;
      }
    }
    const std::uint8_t attributes = AttributesOf(status, entry.hostName, hostPath);
    if (!WantedByMask(attributes, attributeMask)) continue;
    found.push_back(EntryFromStatus(entry.dosName, status, attributes, entry.hostName));
  }
  close(dirFd);

  auto rank = [](const FindEntry& e) {
    if (e.attributes == kAttrVolumeLabel) return 0;
    if (e.name == ".") return 1;
    if (e.name == "..") return 2;
    return 3;
  };
  std::sort(found.begin(), found.end(), [&](const FindEntry& a, const FindEntry& b) {
    const int ra = rank(a);
    const int rb = rank(b);
    return ra != rb ? ra < rb : a.name < b.name;
  });
  return found;
}

std::uint8_t Dos::Attributes(std::string_view path) const {
  const Location location = DosInternals::Locate(*this, path);
  if (location.isRoot) return kAttrDirectory;
  if (!location.exists) throw DosError(kFileNotFound, location.DosPath());
  struct stat status {};
  if (stat(location.host.c_str(), &status) != 0) ThrowErrno(errno, location.DosPath());
  const std::string hostName = location.host.filename().string();
  return AttributesOf(status, location.isInstallRoot ? "QUORV" : hostName, location.host);
}

void Dos::SetAttributes(std::string_view path, std::uint8_t attributes) {
  const Location location = DosInternals::Locate(*this, path);
  const std::string shown = location.DosPath();
  if (location.isRoot || location.isInstallRoot) throw DosError(kPathFileAccess, shown);
  if (!location.exists) throw DosError(kFileNotFound, shown);
  struct stat status {};
  if (stat(location.host.c_str(), &status) != 0) ThrowErrno(errno, shown);
  const std::uint8_t current =
      AttributesOf(status, location.host.filename().string(), location.host);

  if (!S_ISDIR(status.st_mode) && ((current ^ attributes) & kAttrReadOnly) != 0) {
    const mode_t mode = (attributes & kAttrReadOnly)
                            ? (status.st_mode & ~mode_t{S_IWUSR | S_IWGRP | S_IWOTH})
                            : (status.st_mode | S_IWUSR);
    if (chmod(location.host.c_str(), mode & 07777) != 0) ThrowErrno(errno, shown);
  }
  if (((current ^ attributes) & kStoredBits) != 0) {
    char text[8];
    const int length = std::snprintf(text, sizeof text, "0x%x", unsigned{attributes} & kStoredBits);
    if (setxattr(location.host.c_str(), kAttributeName, text, static_cast<std::size_t>(length),
                 0) != 0) {
      const int error = errno;
      if (error == ENOTSUP) {
        throw DosError(kPathFileAccess,
                       shown +
                           ": this file system keeps no hidden, system or archive bits "
                           "(no extended attributes)");
      }
      ThrowErrno(error, shown);
    }
  }
}

}  // namespace quorv::dos
