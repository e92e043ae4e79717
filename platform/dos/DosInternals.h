#pragma once

// Internal to the virtual DOS: parsing DOS paths and finding them on the host.

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/Dos.h"
#include "platform/dos/HostDirectory.h"

namespace quorv::dos {

// One name of a path: its DOS form (upper case) and the text typed.
struct NamePart {
  std::string dos;
  std::string typed;
};

// A DOS path taken apart, before "." and ".." are applied.
struct ParsedPath {
  char drive = 0;  // upper case
  bool absolute = false;
  std::vector<std::string> parts;  // as typed, "." and ".." included
  bool trailingSeparator = false;
};

// Splits a DOS path. 68 for a drive letter outside A-E; 64 for a name that is
// not 8.3, an empty name, or a path longer than kMaxPathLength. With
// wildcardLast the last part may be a pattern.
ParsedPath ParseDosPath(std::string_view path, char currentDrive, bool wildcardLast);

// Applies "." and ".." to the parts, starting from the current directory for
// a relative path; ".." at the root stays at the root.
std::vector<NamePart> NormalizeParts(const std::vector<std::string>& parts, bool absolute,
                                     const std::vector<std::string>& currentDir);

// "C:\DIR\FILE.TXT" of a drive and its DOS names.
std::string DosPathText(char drive, const std::vector<std::string>& parts);

// A path found on the host.
struct Location {
  char drive = 0;
  std::vector<std::string> dosParts;  // DOS names from the root; a missing last part upper-cased
  std::string lastTyped;              // the last part exactly as typed ("" for a root)
  // Host paths as text: a walk grows them a name at a time, and a path object
  // would take every one apart again.
  std::string host;        // host path; a missing last part: directory + lastTyped
  std::string parentHost;  // host directory that holds the last part
  std::string fence;       // host directory no link may lead out of
  bool exists = false;
  bool isDirectory = false;
  bool isRoot = false;
  bool isInstallRoot = false;  // the \QUORV directory itself
  bool isLink = false;         // the last part is a symbolic link (followed: it stays on the drive)
  bool throughLink = false;    // a directory before the last part is a symbolic link

  std::string DosPath() const { return DosPathText(drive, dosParts); }
};

struct DosInternals {
  // The entry a DOS name (an 8.3 name or an alias, upper case) stands for
  // among the entries of one host directory, or nullptr. The one place that
  // turns a listed name back into a host name: path lookups (opening,
  // renaming, erasing a named file), find-first for a name without wildcards
  // and the target of a copy all go through it.
  static const HostEntry* EntryNamed(const std::vector<HostEntry>& entries,
                                     std::string_view dosName);
  // Finds a parsed and normalized path; every directory before the last part
  // must exist (76), the drive must have a disk (71).
  static Location Walk(const Dos& dos, char drive, const std::vector<NamePart>& parts);
  // Walks on with parts[from...] from location, which holds the directory the
  // walk has reached so far; key names it for a read-only walk's memory.
  static Location WalkOn(const Dos& dos, Location location, std::string key,
                         const std::vector<NamePart>& parts, std::size_t from);
  // Parse, normalize and walk a path without wildcards.
  static Location Locate(const Dos& dos, std::string_view path);
  // Splits a search pattern into its directory (found and checked to be a
  // directory, else 76) and the pattern for its entries ("*.*" when the path
  // names the directory itself).
  static Location LocateSearch(const Dos& dos, std::string_view pattern, std::string& namePattern);
  // True when the install directory exists as a directory.
  static bool InstallPresent(const Dos& dos);
  // Entries of a host directory; in a drive's root the host entry hidden by
  // \QUORV is left out (the caller adds \QUORV itself where it lists).
  static std::vector<HostEntry> ReadDirectory(const Dos& dos, const std::string& host, bool isRoot,
                                              const std::string& displayName);
  // The same, without a copy of what a read-only walk already holds.
  static std::shared_ptr<const std::vector<HostEntry>> SharedDirectory(
      const Dos& dos, const std::string& host, bool isRoot, const std::string& displayName);
  // What a read-only walk has read of a host directory, or nullptr.
  static std::shared_ptr<const std::vector<HostEntry>> KnownDirectory(const Dos& dos,
                                                                      const std::string& host,
                                                                      bool isRoot);
  // 75 unless a link at host leads to a place inside fence.
  static void CheckLink(const std::string& host, const std::string& fence,
                        const std::string& displayName);
  // True when host is the install directory itself (not a link to it).
  static bool IsInstallDirectory(const Dos& dos, const Location& location);
  // 75 when nothing may be erased in a directory found by a walk: one reached
  // through a directory link (whose files belong elsewhere).
  static void CheckErasableIn(const Location& directory);
  static std::vector<std::string>& CurrentDir(Dos& dos, char drive);
  static const std::vector<std::string>& CurrentDir(const Dos& dos, char drive);
};

// Attributes of a host entry from its status, its name and the stored bits.
std::uint8_t AttributesOf(const struct stat& status, std::string_view hostName,
                          const std::filesystem::path& hostPath);

// Local time of a host time stamp, clamped to the DOS range 1980-2107.
DosDateTime DosTimeOf(std::int64_t secondsSinceEpoch);

}  // namespace quorv::dos
