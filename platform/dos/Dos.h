#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos/DiskGeometry.h"
#include "platform/dos/DosError.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/DriveMap.h"

namespace quorv::dos {

struct DirectoryReads;

// Attribute bits as find-first reports them.
inline constexpr std::uint8_t kAttrReadOnly = 0x01;
inline constexpr std::uint8_t kAttrHidden = 0x02;
inline constexpr std::uint8_t kAttrSystem = 0x04;
inline constexpr std::uint8_t kAttrVolumeLabel = 0x08;
inline constexpr std::uint8_t kAttrDirectory = 0x10;
inline constexpr std::uint8_t kAttrArchive = 0x20;

// Longest DOS path accepted ("C:\..."); longer paths fail with 64.
inline constexpr std::size_t kMaxPathLength = 255;

// Local date and time of an entry's last change.
struct DosDateTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const DosDateTime&) const = default;
};

// One directory entry as find-first/find-next report it.
struct FindEntry {
  std::string name;  // "README.TXT", "DOS", ".", ".."; a label as "WORKDISK.01"
  std::uint8_t attributes = 0;
  std::uint64_t size = 0;  // bytes; 0 for directories and the label
  DosDateTime modified;
  std::string hostName;  // the name on the host; "" for ".", ".." and the label
  bool link = false;     // a symbolic link (listed as what it leads to while that is on the drive)

  bool IsDirectory() const { return (attributes & kAttrDirectory) != 0; }
  // Name before the dot ("README", "..") and after it ("TXT", "" when none).
  std::string Base() const;
  std::string Extension() const;
};

// A DOS path taken apart and found on the host.
struct ResolvedPath {
  char drive = 0;              // 'A' .. 'E'
  std::string dosPath;         // full DOS path, "C:\DIR\FILE.TXT"; a root is "C:\"
  std::filesystem::path host;  // host path; for a missing last part: the host
                               // directory + that part exactly as typed
  bool exists = false;         // the last part names an existing entry
  bool isDirectory = false;    // ... and that entry is a directory
  bool isRoot = false;         // the path is a drive's root
  bool isLink = false;         // the last part is a symbolic link (one that stays on the drive)
};

// The virtual DOS: drives A: to E: over host directories, the current drive
// and a current directory per drive, 8.3 names, and the file services.
//
// Paths: "C:\DIR\FILE.TXT", "C:FILE" (relative to C:'s current directory),
// "\DIR" (current drive), "DIR\FILE" (current directory); "/" works as "\".
// "." and ".." are handled on the DOS names alone, and ".." at a root stays
// at the root, so no path leaves its drive. Names match case-insensitively
// and by alias. A drive letter outside A-E fails with 68, a name that is not
// 8.3 (or a wildcard where none may be) with 64, a path over kMaxPathLength
// with 64, a drive without a disk with 71, a missing directory on the way
// with 76.
//
// \QUORV in the root of every drive is the install directory (when it
// exists); it hides a host entry of the same DOS name in the drive's root.
//
// Symbolic links are followed only while their target stays inside the drive's
// host directory (or, below \QUORV, inside the install directory). A link that
// points elsewhere, or nowhere, is listed as a file of its own, but opening,
// entering, renaming or using it as a path fails with 75; erasing it removes
// only the link. Nothing is ever erased through a directory link: ERASE and
// RMDIR refuse (75) in a directory reached through one, and RMDIR of a
// directory link removes the link.
//
// Every failure throws DosError with its number.
class Dos {
 public:
  // Drives from LoadDriveMap(). The current drive and directories come from
  // the state variables a parent program passes (see ChildEnvironment), else
  // from the host's current directory (SetStartDirectory). Throws DosError 76,
  // with a message naming the directory, when that lies outside every drive.
  static Dos FromEnvironment();

  // The given drives; current drive C: (or the first drive with a host
  // directory), every current directory at the root.
  explicit Dos(DriveMap drives);

  const DriveMap& Drives() const { return drives_; }
  const std::filesystem::path& InstallDirectory() const { return drives_.installDir; }

  // True when the drive's host directory exists and is a directory.
  bool HasDisk(char drive) const;

  // Current drive ('A'-'E') and changing it (68 outside A-E, 71 without disk).
  char CurrentDrive() const { return currentDrive_; }
  void SetCurrentDrive(char drive);

  // Current directory of a drive (0 = the current drive), as "C:\WORK\SUB" or
  // "C:\". Reports the state only; the disk is not read.
  std::string CurrentDirectory(char drive = 0) const;
  // CHDIR: makes path the current directory of its drive (the current drive
  // does not change). 76 when it is missing or not a directory.
  void ChangeDirectory(std::string_view path);

  // Makes a host directory the current drive and directory (the longest drive
  // root that holds it wins; the install directory counts as \QUORV). 76 with a
  // clear message when it lies outside every drive or cannot be reached.
  void SetStartDirectory(const std::filesystem::path& hostDir);
  // The DOS path of a host directory or file, by the same rule.
  std::string DosPathOfHost(const std::filesystem::path& hostPath) const;

  // Finds a path on the host. The last part may be missing (exists false);
  // every directory before it must exist.
  ResolvedPath Resolve(std::string_view path) const;
  // Host path of an existing entry (53 for a missing file, 76 for a missing
  // directory on the way).
  std::filesystem::path HostPath(std::string_view path) const;
  // Host path for a new entry called hostName in the DOS directory dir, used
  // where a copy keeps the source's host name. When dir already holds an
  // entry of that host name, or else one of the copy's DOS name (dosName, the
  // source's; when empty, the name hostName has on its own), that entry's
  // host path is returned, so the copy replaces it; a copy of one of two case
  // twins never lands on the other. 76 when dir is missing, 64 when hostName
  // is not a plain file name.
  std::filesystem::path TargetInDirectory(std::string_view dir, std::string_view hostName,
                                          std::string_view dosName = {}) const;
  // The DOS name under which the directory dir lists its entry of a host name
  // (53 when it holds none, 76 when dir is missing): where a copy that kept its
  // source's host name can be found again.
  std::string ListedName(std::string_view dir, std::string_view hostName) const;
  // True when path names the install directory itself: \QUORV of a root, or
  // the same host directory reached along another path (not a link to it).
  bool IsInstallDirectory(std::string_view path) const;

  // Opens a file (see OpenMode); a new file gets its name as typed.
  DosFile Open(std::string_view path, OpenMode mode) const;
  // Existence test: true when path opens for reading (closed at once).
  bool Exists(std::string_view path) const;

  // Erases the files matching a pattern with * and ? in its last part;
  // directories are not matched, hidden and system files only when the last
  // part names one without wildcards (as COPY takes them) or their bits are in
  // attributeMask. Returns the number erased. 53 when nothing matches; 75 in a
  // directory reached through a directory link (nothing erased), and for a
  // read-only file (the other matches are still erased, then the error is
  // thrown).
  int Delete(std::string_view pattern, std::uint16_t attributeMask = 0);
  // Throws what Delete would throw for the single file path before it erases
  // anything: 53 when missing (or a directory), 75 when read-only or reached
  // through a directory link. For a command that must know first (a move
  // that erases its source only after copying it).
  void CheckErasable(std::string_view path) const;
  // Renames or moves a file or directory within one drive; the new name is
  // created as typed. 74 when the drives differ, 53/76 when the source is
  // missing, 58 when the target exists (an existing target is never replaced).
  // Where the drive spans host file systems and the new name lies on another,
  // it is a move: complete copy first, source last (MoveAcrossFileSystems).
  void Rename(std::string_view from, std::string_view to);
  // MKDIR: 75 when the entry exists. RMDIR: 75 when the directory is not
  // empty, is a root or the install directory, is the current directory of
  // its drive, or is reached through a directory link; 76 when missing. A
  // directory link is removed itself, its target left as it is.
  void MakeDirectory(std::string_view path);
  void RemoveDirectory(std::string_view path);

  // Find-first/find-next: the entries of one directory matching the last part
  // of pattern, sorted by name ("." and ".." first). Normal files always
  // match; hidden, system and directory entries only when their bit is in
  // attributeMask; in a root, the volume label is reported first when bit 8
  // is in the mask and the label matches the pattern. "." and ".." are
  // reported for subdirectories. An empty result means nothing matched
  // (a DOS caller reports 53); a missing directory throws 76. Each host
  // entry is examined with one stat only when its name matches, so a
  // directory of 10,000 entries lists in a few milliseconds.
  //
  // NamesOnly is for callers that only look at which entries match: with
  // hidden and system in the mask, plain files and directories are then taken
  // from the directory alone (name and directory bit; size, date and other
  // attributes stay 0), without examining each entry.
  enum class FindDetail { Full, NamesOnly };
  std::vector<FindEntry> Find(std::string_view pattern, std::uint16_t attributeMask,
                              FindDetail detail = FindDetail::Full) const;
  // True when Find(pattern, attributeMask) would report an entry, with the
  // same errors. Where "." is sure to match (every name in a subdirectory,
  // directories wanted) the directory is only opened and its first entry
  // read: a failure further on in it is left to whoever reads all of it.
  bool AnyMatch(std::string_view pattern, std::uint16_t attributeMask) const;
  // The find pattern that lists what a path names, as a directory listing
  // takes it: a drive ("C:") or a path ending in "\" lists everything there, an
  // existing directory lists its entries, anything else is a file or pattern.
  std::string ListingPattern(std::string_view path) const;

  // Attribute byte of an entry (directory, read-only, hidden, system, archive).
  // Read-only is the owner's missing write permission (files only); hidden is
  // a dot-name or the stored hidden bit; archive, hidden and system are kept in
  // the user.DOSATTRIB extended attribute as hexadecimal text ("0x20"); a file
  // without it counts as archive (files) or nothing (directories).
  std::uint8_t Attributes(std::string_view path) const;
  // Sets read-only, hidden, system and archive (other bits are ignored).
  // Changing hidden, system or archive on a file system without extended
  // attributes fails with 75 and says so.
  void SetAttributes(std::string_view path, std::uint8_t attributes);

  // Disk-free query for a drive (0 = current): 71 without a disk.
  DiskGeometry DiskFree(char drive = 0) const;
  // The host's size and available bytes of a drive's disk, which the query
  // gives in DOS geometry: 71 without a disk.
  DiskBytes DiskSize(char drive = 0) const;
  // Volume label of a drive, "" when it has none.
  std::string VolumeLabel(char drive) const;

  // Variables to pass to a child program so that it sees the same drives and
  // current directories: QUORV_DRIVE_A..E, QUORV_LABEL_A..E, QUORV_HOME,
  // QUORV_DOS_DRIVE ("C") and QUORV_DOS_DIR_A..E ("\WORK\SUB").
  std::vector<std::pair<std::string, std::string>> ChildEnvironment() const;

 private:
  friend struct DosInternals;
  friend class ReadOnlyWalk;

  DriveMap drives_;
  char currentDrive_ = 'C';
  // Current directory per drive as DOS names below the root.
  std::array<std::vector<std::string>, kDriveCount> currentDirs_;
  // Host directories already read, while a ReadOnlyWalk is under way.
  mutable std::shared_ptr<DirectoryReads> directoryReads_;
};

// While one of these lives, the Dos it names reads each host directory only
// once and remembers the directories its paths have reached: a walk over many
// directories (the directory tree) then no longer re-reads every parent for
// every search, nor looks up every name of a path from the root again. Only for work that changes
// nothing on the disk; a change made meanwhile by someone else may go unseen until the walk ends.
class ReadOnlyWalk {
 public:
  explicit ReadOnlyWalk(const Dos& dos);
  ~ReadOnlyWalk();
  ReadOnlyWalk(const ReadOnlyWalk&) = delete;
  ReadOnlyWalk& operator=(const ReadOnlyWalk&) = delete;

 private:
  const Dos& dos_;
  std::shared_ptr<DirectoryReads> outer_;
};

}  // namespace quorv::dos
