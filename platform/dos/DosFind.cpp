#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <utility>

#include "platform/dos/DosInternals.h"
#include "platform/dos/EntryExaminer.h"
#include "platform/dos/ExaminationQueue.h"
#include "platform/dos/ShareOut.h"
#include "platform/dos/ShortNames.h"

namespace quorv::dos {

namespace {

// The bits kept in user.DOSATTRIB ("0x20"); none when there is no such attribute.
std::optional<std::uint8_t> StoredBits(const std::filesystem::path& hostPath) {
  char text[64];
  return ParseStoredBits(text, getxattr(hostPath.c_str(), kAttributeName, text, sizeof text));
}

FindEntry EntryFromStatus(std::string name, const struct stat& status, std::uint8_t attributes,
                          std::string hostName) {
  FindEntry entry;
  entry.name = std::move(name);
  entry.attributes = attributes;
  entry.size = (attributes & kAttrDirectory) ? 0 : static_cast<std::uint64_t>(status.st_size);
  // Time 0 (also an entry that was not examined) is before 1980 in every zone.
  if (status.st_mtim.tv_sec != 0) entry.modified = DosTimeOf(status.st_mtim.tv_sec);
  entry.hostName = std::move(hostName);
  return entry;
}

// Whether an entry can be wanted, by its host name and kind alone: a dot-name
// is hidden, and directories count only when asked for.
bool WantedByName(const std::string& hostName, unsigned char type, std::uint16_t mask) {
  if (hostName.starts_with('.') && (mask & kAttrHidden) == 0) return false;
  return type != DT_DIR || (mask & kAttrDirectory) != 0;
}

// More entries than any directory holds: the examiner is to expect many.
constexpr std::size_t kAskedAboutMany = ~std::size_t{0};

// The label as find-first names it: 8 characters, a dot, the rest.
std::string LabelEntryName(const std::string& label) {
  return label.size() > 8 ? label.substr(0, 8) + "." + label.substr(8) : label;
}

// Sorts indexes of entries by DOS name. A DOS name has at most 12 characters,
// so a fixed key beside each index compares without chasing the strings.
void SortByName(std::vector<std::uint32_t>& order, const std::vector<HostEntry>& entries) {
  if (order.size() < 2) return;
  struct Keyed {
    std::uint64_t high;  // characters 1-8, the first in the top byte
    std::uint32_t low;   // characters 9-12
    std::uint32_t index;
  };
  auto bigEndian = [](const std::string& name, std::size_t from, std::size_t count) {
    std::uint64_t key = 0;
    for (std::size_t i = from; i < from + count; ++i)
      key = key << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return key;
  };
  std::vector<Keyed> keyed(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::string& name = entries[order[i]].dosName;
    keyed[i] = {bigEndian(name, 0, 8), static_cast<std::uint32_t>(bigEndian(name, 8, 4)), order[i]};
  }
  std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    return entries[a.index].dosName < entries[b.index].dosName;  // longer than a key
  });
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = keyed[i].index;
}

// Local times of time stamps; a directory's entries often share theirs, and
// asking the C library takes a lock and a search of the zone's rules.
class LocalTimes {
 public:
  DosDateTime Of(std::int64_t seconds) {
    if (!known_ || seconds != last_) {
      lastTime_ = DosTimeOf(seconds);
      last_ = seconds;
      known_ = true;
    }
    return lastTime_;
  }

 private:
  bool known_ = false;
  std::int64_t last_ = 0;
  DosDateTime lastTime_;
};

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
    found.reserve(4);  // the two below and, in most directories, a few more
    struct stat status {};
    for (const char* dots : {".", ".."}) {
      if (!MatchesPattern(dots, namePattern)) continue;
      const std::string& dotsHost =
          std::string_view(dots) == "." ? directory.host : directory.parentHost;
      if (namesOnly || stat(dotsHost.c_str(), &status) != 0) status = {};
      found.push_back(EntryFromStatus(dots, status, kAttrDirectory, {}));
    }
  }
  std::optional<FindEntry> install;
  if (directory.isRoot && wantDirectories && DosInternals::InstallPresent(*this) &&
      MatchesPattern("QUORV", namePattern)) {
    struct stat status {};
    if (stat(drives_.installDir.c_str(), &status) == 0) {
      install = EntryFromStatus("QUORV", status, kAttrDirectory, {});
    }
  }

  // A walk shares what it has read; otherwise the names are ours to move.
  std::shared_ptr<const std::vector<HostEntry>> shared;
  std::vector<HostEntry> owned;
  // A subdirectory listed whole is examined while it is still being read.
  const bool whileReading =
      directoryReads_ == nullptr && !directory.isRoot && !namesOnly && namePattern == "*.*";
  std::optional<Examiner> examiner;
  std::optional<ExaminationQueue> queue;
  if (directoryReads_ != nullptr) {
    shared = DosInternals::SharedDirectory(*this, directory.host, directory.isRoot, shown);
  } else if (whileReading) {
    examiner.emplace(directory, attributeMask, false, kAskedAboutMany);
    queue.emplace(*examiner, &WantedByName, attributeMask);
    owned = ReadHostDirectory(directory.host, shown,
                              [&](const std::string* names, const unsigned char* types,
                                  std::size_t count) { queue->Add(names, types, count); });
  } else {
    owned = DosInternals::ReadDirectory(*this, directory.host, directory.isRoot, shown);
  }
  const std::vector<HostEntry>& entries = shared ? *shared : owned;

  // The matching entries are examined in the order the directory gave them
  // (in step with memory), then taken in name order.
  std::vector<std::uint32_t> order;
  order.reserve(entries.size());
  std::size_t asked = 0;
  // A name without wildcards is looked up as every path is; a pattern is matched.
  const bool byName = IsValidShortName(namePattern);
  const HostEntry* namedEntry = byName ? DosInternals::EntryNamed(entries, namePattern) : nullptr;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const HostEntry& entry = entries[i];
    if (byName ? &entry != namedEntry : !MatchesPattern(entry.dosName, namePattern)) continue;
    if (!WantedByName(entry.hostName, entry.type, attributeMask)) continue;
    order.push_back(static_cast<std::uint32_t>(i));
    if (!namesOnly || (entry.type != DT_DIR && entry.type != DT_REG)) ++asked;
  }
  std::vector<std::uint32_t> named = order;
  std::vector<Examined> examined;
  if (queue) {
    SortByName(named, entries);
    examined = queue->Collect();
  } else {
    examiner.emplace(directory, attributeMask, namesOnly, asked);
    examined.resize(entries.size());
    // The entries are put in name order while the other threads examine them.
    ShareOut(
        order.size(), asked,
        [&](std::size_t i) {
          const HostEntry& entry = entries[order[i]];
          examined[order[i]] = examiner->Examine(entry.hostName, entry.type);
        },
        [&] { SortByName(named, entries); });
  }
  order = std::move(named);

  found.reserve(found.size() + order.size() + (install ? 1 : 0));
  LocalTimes times;
  auto installAt = [&](const std::string& nextName) {
    if (install && install->name < nextName) {
      found.push_back(std::move(*install));
      install.reset();
    }
  };
  for (std::size_t i = 0; i < order.size(); ++i) {
    // The entries are taken in name order, far apart in memory: ask for the
    // next ones early.
    constexpr std::size_t kAhead = 8;
    if (i + kAhead < order.size()) {
      __builtin_prefetch(&entries[order[i + kAhead]]);
      __builtin_prefetch(&examined[order[i + kAhead]]);
    }
    const Examined& e = examined[order[i]];
    if (!e.keep) continue;
    const HostEntry& host = entries[order[i]];
    installAt(host.dosName);
    FindEntry entry;
    if (shared) {
      entry.name = host.dosName;
      entry.hostName = host.hostName;
    } else {
      entry.name = std::move(owned[order[i]].dosName);
      entry.hostName = std::move(owned[order[i]].hostName);
    }
    entry.attributes = e.attributes;
    entry.link = e.link;
    entry.size = e.attributes & kAttrDirectory ? 0 : e.size;
    if (e.examined) entry.modified = times.Of(e.modified);
    found.push_back(std::move(entry));
  }
  if (install) found.push_back(std::move(*install));
  return found;
}

bool Dos::AnyMatch(std::string_view pattern, std::uint16_t attributeMask) const {
  std::string namePattern;
  const Location directory = DosInternals::LocateSearch(*this, pattern, namePattern);
  const bool dotMatches = !directory.isRoot && (attributeMask & kAttrDirectory) != 0 &&
                          MatchesPattern(".", namePattern);
  if (!dotMatches || directoryReads_)
    return !Find(pattern, attributeMask, FindDetail::NamesOnly).empty();
  const std::string shown = directory.DosPath();
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(directory.host.c_str()), closedir);
  if (!stream) ThrowErrno(errno, shown, ErrnoTarget::Directory);
  errno = 0;
  if (readdir(stream.get()) == nullptr && errno != 0) {
    ThrowErrno(errno, shown, ErrnoTarget::Directory);
  }
  return true;
}

std::uint8_t Dos::Attributes(std::string_view path) const {
  const Location location = DosInternals::Locate(*this, path);
  if (location.isRoot) return kAttrDirectory;
  if (!location.exists) throw DosError(kFileNotFound, location.DosPath());
  struct stat status {};
  if (stat(location.host.c_str(), &status) != 0) ThrowErrno(errno, location.DosPath());
  const std::filesystem::path host = location.host;
  return AttributesOf(status, location.isInstallRoot ? "QUORV" : host.filename().string(), host);
}

void Dos::SetAttributes(std::string_view path, std::uint8_t attributes) {
  const Location location = DosInternals::Locate(*this, path);
  const std::string shown = location.DosPath();
  if (location.isRoot || location.isInstallRoot) throw DosError(kPathFileAccess, shown);
  if (!location.exists) throw DosError(kFileNotFound, shown);
  struct stat status {};
  if (stat(location.host.c_str(), &status) != 0) ThrowErrno(errno, shown);
  const std::filesystem::path host = location.host;
  const std::uint8_t current = AttributesOf(status, host.filename().string(), host);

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
