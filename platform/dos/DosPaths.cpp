/*
 * Turns DOS paths into host paths and back. ParseDosPath splits and checks the text, and
 * NormalizeParts applies "." and ".." against the current directory. Walk and WalkOn then go down
 * the host directories a name at a time: EntryNamed maps each DOS name to a host entry, \QUORV in
 * a root is replaced by the install directory, and every link must stay within the fence. While a
 * ReadOnlyWalk lives, Dos::directoryReads_ holds a DirectoryReads that keeps directory listings
 * and reached directories, so later lookups skip repeated reads and walks; outside one, every
 * lookup reads the host afresh. The Dos members at the end (Resolve, TargetInDirectory,
 * DosPathOfHost, ChangeDirectory, SetStartDirectory) are built on these.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <unordered_map>

#include "platform/dos/DosInternals.h"
#include "platform/dos/ShortNames.h"

namespace quorv::dos {

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

bool IsDirectoryOnHost(const char* path) {
  struct stat status {};
  return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

// path / name, as std::filesystem::path joins a relative name, on the text.
void AppendHostName(std::string& path, std::string_view name) {
  // An empty path takes the name as it is: "" and "A" give "A", and "/" and "A" give "/A" without
  // a doubled slash.
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
}

std::string DriveText(char drive) {
  return std::string(1, drive) + ":";
}

}  // namespace

// The length is checked on the whole text before anything else. For example, "c:\DIR\" gives drive
// C, absolute, a trailing separator and the single part "DIR", while "\" alone gives an absolute
// path with no parts, the root.
ParsedPath ParseDosPath(std::string_view path, char currentDrive, bool wildcardLast) {
  const std::string_view whole = path;
  auto badName = [whole] { return DosError(kBadFileName, std::string(whole)); };
  if (path.size() > kMaxPathLength) {
    throw DosError(kBadFileName, "path too long: " + std::string(whole));
  }
  ParsedPath parsed;
  parsed.drive = currentDrive;
  // A non-letter before ':' is a bad name (64), while a letter outside the drives is 68.
  if (path.size() >= 2 && path[1] == ':') {
    const char letter = path[0];
    const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (!isLetter) throw badName();
    if (!IsDriveLetter(letter)) throw DosError(kDeviceUnavailable, "no drive " + DriveText(letter));
    parsed.drive = ToUpperAscii(std::string_view(&letter, 1))[0];
    path.remove_prefix(2);
  }
  if (!path.empty() && IsSeparator(path.front())) {
    parsed.absolute = true;
    path.remove_prefix(1);
  }
  // Only one trailing separator is taken off here. A second one, as in "A\\", reaches the check in
  // the loop below and fails.
  if (!path.empty() && IsSeparator(path.back())) {
    parsed.trailingSeparator = true;
    path.remove_suffix(1);
  }
  parsed.parts.reserve(
      static_cast<std::size_t>(std::count_if(path.begin(), path.end(), IsSeparator)) + 1);
  while (!path.empty()) {
    const auto end = std::find_if(path.begin(), path.end(), IsSeparator);
    const std::string_view part(path.begin(), end);
    parsed.parts.emplace_back(part);
    path.remove_prefix(part.size());
    if (!path.empty()) {
      path.remove_prefix(1);
      // A separator with nothing after it, left by doubled separators such as "A\\B", makes the
      // whole path a bad name.
      if (path.empty()) throw badName();
    }
  }
  for (std::size_t i = 0; i < parsed.parts.size(); ++i) {
    const std::string& part = parsed.parts[i];
    const bool last = i + 1 == parsed.parts.size();
    // "." and ".." pass in any position. Only the last part may be a pattern, and only with
    // wildcardLast, so "*\X" fails.
    const bool valid = part == "." || part == ".." ||
                       (last && wildcardLast ? IsValidPattern(part) : IsValidShortName(part));
    if (!valid) throw badName();
  }
  return parsed;
}

// The current directory already holds DOS names, so they serve as both forms. For example, current
// {"A","B"} with relative parts {"..","c"} gives {"A", "C" typed "c"}, and ".." on an empty result
// is simply dropped.
std::vector<NamePart> NormalizeParts(const std::vector<std::string>& parts, bool absolute,
                                     const std::vector<std::string>& currentDir) {
  std::vector<NamePart> result;
  result.reserve(parts.size() + (absolute ? 0 : currentDir.size()));
  if (!absolute) {
    for (const std::string& name : currentDir) result.push_back(NamePart{name, name});
  }
  for (const std::string& part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      if (!result.empty()) result.pop_back();
      continue;
    }
    result.push_back(NamePart{ToUpperAscii(part), part});
  }
  return result;
}

// The root gives "C:\" and {"A","B"} gives "C:\A\B", never with a trailing separator.
std::string DosPathText(char drive, const std::vector<std::string>& parts) {
  std::string text = DriveText(drive) + "\\";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += '\\';
    text += parts[i];
  }
  return text;
}

// Asks the host every time; only the configured path is kept.
bool DosInternals::InstallPresent(const Dos& dos) {
  return !dos.drives_.installDir.empty() && IsDirectoryOnHost(dos.drives_.installDir.c_str());
}

// at() throws std::out_of_range for a drive outside the range; the drive is expected in upper
// case.
std::vector<std::string>& DosInternals::CurrentDir(Dos& dos, char drive) {
  return dos.currentDirs_.at(static_cast<std::size_t>(drive - kFirstDrive));
}

const std::vector<std::string>& DosInternals::CurrentDir(const Dos& dos, char drive) {
  return dos.currentDirs_.at(static_cast<std::size_t>(drive - kFirstDrive));
}

// Entries by host path, apart for drive roots (which leave out the entry that
// \QUORV hides), since one host directory can be a root and a subdirectory.
struct DirectoryReads {
  // Listings are held through shared pointers, so Find can keep one without copying while the
  // cache lives on.
  std::unordered_map<std::string, std::shared_ptr<const std::vector<HostEntry>>> roots;
  std::unordered_map<std::string, std::shared_ptr<const std::vector<HostEntry>>> subdirectories;
  // The directories walks have reached, by drive and DOS names ("C\A\B"), as
  // a walk on from them needs them: a search of C:\A\B\C\*.* then looks up
  // only C instead of A, B and C from the root again. Kept small, since a walk
  // keeps one for every directory: the names are in the key, the fence is the
  // drive's root or the install directory.
  struct Walked {
    std::string host;
    bool fencedInInstall = false;
    bool throughLink = false;
  };
  // Keys are the drive letter and upper-case DOS names joined by '\', with "C" standing for the
  // root itself.
  std::unordered_map<std::string, Walked> walked;
  // Drives whose root has been found to be a directory.
  std::array<bool, kDriveCount> rootReady{};
};

// Walks nest. An inner one finds a DirectoryReads already in place and keeps it. Each destructor
// puts back what it found, so only the end of the outermost walk drops the cache.
ReadOnlyWalk::ReadOnlyWalk(const Dos& dos) : dos_(dos), outer_(dos.directoryReads_) {
  if (!outer_) dos_.directoryReads_ = std::make_shared<DirectoryReads>();
}

ReadOnlyWalk::~ReadOnlyWalk() {
  dos_.directoryReads_ = outer_;
}

namespace {

// In a root with the install directory present, a host entry listed as QUORV is left out, so
// \QUORV always means the install directory.
std::vector<HostEntry> ReadDosDirectory(const Dos& dos, const std::string& host, bool isRoot,
                                        const std::string& displayName) {
  std::vector<HostEntry> entries = ReadHostDirectory(host, displayName);
  if (isRoot && DosInternals::InstallPresent(dos)) {
    std::erase_if(entries, [](const HostEntry& entry) { return entry.dosName == "QUORV"; });
  }
  return entries;
}

}  // namespace

std::vector<HostEntry> DosInternals::ReadDirectory(const Dos& dos, const std::string& host,
                                                   bool isRoot, const std::string& displayName) {
  // Without a walk every call reads the host. Within one, the cached listing is copied, and it is
  // read only on its first use.
  if (dos.directoryReads_ == nullptr) return ReadDosDirectory(dos, host, isRoot, displayName);
  return *SharedDirectory(dos, host, isRoot, displayName);
}

// Roots and subdirectories are kept apart because the same host directory, listed as a root,
// leaves out the QUORV entry.
std::shared_ptr<const std::vector<HostEntry>> DosInternals::KnownDirectory(const Dos& dos,
                                                                           const std::string& host,
                                                                           bool isRoot) {
  DirectoryReads* reads = dos.directoryReads_.get();
  if (reads == nullptr) return nullptr;
  const auto& known = isRoot ? reads->roots : reads->subdirectories;
  const auto found = known.find(host);
  return found == known.end() ? nullptr : found->second;
}

std::shared_ptr<const std::vector<HostEntry>> DosInternals::SharedDirectory(
    const Dos& dos, const std::string& host, bool isRoot, const std::string& displayName) {
  // On a miss the listing is read and kept for the walk. With no walk the fresh read is returned
  // unkept, and emplace never replaces a listing already kept.
  if (auto entries = KnownDirectory(dos, host, isRoot)) return entries;
  auto entries = std::make_shared<const std::vector<HostEntry>>(
      ReadDosDirectory(dos, host, isRoot, displayName));
  if (DirectoryReads* reads = dos.directoryReads_.get()) {
    (isRoot ? reads->roots : reads->subdirectories).emplace(host, entries);
  }
  return entries;
}

// A linear search in which the first match wins. The compare is exact, so dosName must already be
// upper case.
const HostEntry* DosInternals::EntryNamed(const std::vector<HostEntry>& entries,
                                          std::string_view dosName) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const HostEntry& e) { return e.dosName == dosName; });
  return found == entries.end() ? nullptr : &*found;
}

// A link is never taken for the install directory, even one that leads there. Otherwise real paths
// are compared, and a path that cannot be resolved (empty) gives false.
bool DosInternals::IsInstallDirectory(const Dos& dos, const Location& location) {
  if (location.isInstallRoot) return true;
  if (location.isLink || !location.exists || !InstallPresent(dos)) return false;
  const std::filesystem::path real = RealPath(location.host);
  return !real.empty() && real == RealPath(dos.drives_.installDir);
}

void DosInternals::CheckErasableIn(const Location& directory) {
  if (directory.isLink || directory.throughLink) {
    throw DosError(
        kPathFileAccess,
        directory.DosPath() + " is reached through a link; nothing is erased through one");
  }
}

// RealPath resolves every link on the way. When it gives an empty path for either side, the link
// is refused like one leading outside the drive.
void DosInternals::CheckLink(const std::string& host, const std::string& fence,
                             const std::string& displayName) {
  const std::filesystem::path target = RealPath(host);
  const std::filesystem::path fenceReal = RealPath(fence);
  if (target.empty() || fenceReal.empty() || !IsWithin(target, fenceReal)) {
    throw DosError(kPathFileAccess, displayName + " is a link that leads outside the drive");
  }
}

namespace {

// The directory a walk reached, as it was when remembered under key ("C\A\B").
Location WalkedLocation(const Dos& dos, std::string_view key,
                        const DirectoryReads::Walked& walked) {
  // Rebuilds the DOS names from the key: "C\A\B" gives drive C and {"A","B"}, and "C" alone gives
  // none. parentHost stays empty, since WalkOn sets it before any last part.
  Location location;
  location.drive = key[0];
  location.dosParts.reserve(static_cast<std::size_t>(std::count(key.begin(), key.end(), '\\')));
  for (std::size_t start = 2; start <= key.size();) {
    const std::size_t end = std::min(key.find('\\', start), key.size());
    location.dosParts.emplace_back(key.substr(start, end - start));
    start = end + 1;
  }
  location.host = walked.host;
  // A remembered directory keeps only whether its fence was the install directory; otherwise the
  // fence is the drive's root.
  location.fence = walked.fencedInInstall ? dos.InstallDirectory().native()
                                          : dos.Drives().Root(location.drive).native();
  location.exists = true;
  location.isDirectory = true;
  location.throughLink = walked.throughLink;
  return location;
}

}  // namespace

// Within a walk, the key is built from every part but the last, and the deepest remembered prefix
// is taken. For parts A, B, C it tries "C\A\B" (then only C is walked), then "C\A", then stops at
// "C", walking from the root with key "C".
Location DosInternals::Walk(const Dos& dos, char drive, const std::vector<NamePart>& parts) {
  DirectoryReads* reads = dos.directoryReads_.get();
  Location location;
  std::size_t from = 0;
  // The drive and the DOS names walked so far ("C\A\B"), while a walk remembers.
  std::string key;
  if (reads != nullptr) {
    // On from the deepest directory of the path that a walk has reached.
    key = std::string(1, drive);
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) (key += '\\') += parts[i].dos;
    for (std::size_t count = parts.empty() ? 0 : parts.size() - 1; count > 0; --count) {
      if (const auto found = reads->walked.find(key); found != reads->walked.end()) {
        location = WalkedLocation(dos, key, found->second);
        from = count;
        break;
      }
      // Takes off the last "\NAME" of the key.
      key.resize(key.size() - 1 - parts[count - 1].dos.size());
    }
  }
  if (from == 0) {
    location.drive = drive;
    const std::filesystem::path& root = dos.drives_.Root(drive);
    const auto driveIndex = static_cast<std::size_t>(drive - kFirstDrive);
    // Within a walk the root is checked once per drive. 71 is thrown when no root is configured or
    // it is not a directory on the host.
    if (reads == nullptr || !reads->rootReady.at(driveIndex)) {
      if (root.empty() || !IsDirectoryOnHost(root.c_str())) {
        throw DosError(kDiskNotReady, "drive " + DriveText(drive) + " has no disk");
      }
      if (reads != nullptr) reads->rootReady.at(driveIndex) = true;
    }
    location.host = root.native();
    location.parentHost = location.host;
    location.fence = location.host;
    location.exists = true;
    location.isDirectory = true;
    // A root's parent is the root itself, and isRoot holds only when no part follows.
    location.isRoot = parts.empty();
  }
  return WalkOn(dos, std::move(location), std::move(key), parts, from);
}

Location DosInternals::WalkOn(const Dos& dos, Location location, std::string key,
                              const std::vector<NamePart>& parts, std::size_t from) {
  DirectoryReads* reads = dos.directoryReads_.get();
  const char drive = location.drive;
  // A directory reached, kept for the walks after this one as they go on from
  // it: its link counts as one before their last part.
  auto remember = [&](const NamePart& part) {
    if (reads == nullptr) return;
    (key += '\\') += part.dos;
    // try_emplace keeps the first record of a key. The fence flag is true when the QUORV branch
    // has moved the fence to the install directory. A link at this directory becomes, for later
    // walks, a link before their last part.
    const auto [walked, added] = reads->walked.try_emplace(key);
    if (!added) return;
    walked->second =
        DirectoryReads::Walked{location.host, location.fence != dos.Drives().Root(drive).native(),
                               location.throughLink || location.isLink};
  };

  for (std::size_t i = from; i < parts.size(); ++i) {
    const NamePart& part = parts[i];
    const bool last = i + 1 == parts.size();
    // After \QUORV, dosParts holds "QUORV", so directories below it are read as subdirectories,
    // not roots.
    const bool inRoot = location.dosParts.empty();
    // The path grows in place; only the last part's parent is kept apart.
    if (last) location.parentHost = location.host;
    // \QUORV in a root leads to the install directory whatever host entry exists. The fence moves
    // there, so links below \QUORV may not lead out of it.
    if (inRoot && part.dos == "QUORV" && InstallPresent(dos)) {
      location.host = dos.drives_.installDir.native();
      location.fence = location.host;
      location.dosParts.push_back(part.dos);
      location.isInstallRoot = last;
      location.lastTyped = part.typed;
      remember(part);
      continue;
    }
    // Looked up in the cache first, so that the display name below is built only on a miss.
    auto entries = KnownDirectory(dos, location.host, inRoot);
    if (!entries) {
      entries = SharedDirectory(dos, location.host, inRoot, DosPathText(drive, location.dosParts));
    }
    const HostEntry* found = EntryNamed(*entries, part.dos);
    location.lastTyped = part.typed;
    // A missing last part still gives a location: exists is false, the name is upper-cased in
    // dosParts and kept as typed in host, so a file created there keeps the typed case. A missing
    // directory before the last part is 76, naming the path up to it.
    if (found == nullptr) {
      location.dosParts.push_back(part.dos);
      if (!last) throw DosError(kPathNotFound, location.DosPath());
      AppendHostName(location.host, part.typed);
      location.exists = false;
      location.isDirectory = false;
      return location;
    }
    location.dosParts.push_back(found->dosName);
    AppendHostName(location.host, found->hostName);
    bool isDirectory = found->type == DT_DIR;
    // DT_UNKNOWN comes from file systems that give no type, so lstat decides. A link is checked
    // against the fence before its target's kind is taken through stat.
    if (found->type == DT_LNK || found->type == DT_UNKNOWN) {
      struct stat status {};
      if (lstat(location.host.c_str(), &status) != 0) ThrowErrno(errno, location.DosPath());
      if (S_ISLNK(status.st_mode)) {
        CheckLink(location.host, location.fence, location.DosPath());
        isDirectory = IsDirectoryOnHost(location.host.c_str());
        (last ? location.isLink : location.throughLink) = true;
      } else {
        isDirectory = S_ISDIR(status.st_mode);
      }
    }
    // A file, or a link to one, before the last part is 76.
    if (!last && !isDirectory) throw DosError(kPathNotFound, location.DosPath());
    location.isDirectory = isDirectory;
    // Only directories are remembered, since only they can be walked on from.
    if (isDirectory) remember(part);
  }
  return location;
}

// No wildcards are allowed. A relative path starts from the current directory of its own drive, so
// "D:X" uses D's.
Location DosInternals::Locate(const Dos& dos, std::string_view path) {
  const ParsedPath parsed = ParseDosPath(path, dos.currentDrive_, false);
  return Walk(dos, parsed.drive,
              NormalizeParts(parsed.parts, parsed.absolute, CurrentDir(dos, parsed.drive)));
}

namespace {

// Within a read-only walk, a search pattern written as the walk names
// directories ("C:\\A\\B\\*.*": drive, upper-case DOS names, a pattern) whose
// directory's parent (C:\\A) the walk has reached: that parent, and in
// lastDirectory the name (B) to look up in it. The pattern then needs no
// parsing and its directory only the last step of a walk. Anything else (a
// relative path, "." or "..", lower case, a parent not reached) is left to
// the full way, which finds the same.
const DirectoryReads::Walked* WalkedSearchParent(const DirectoryReads& reads,
                                                 std::string_view pattern, std::string& key,
                                                 std::string_view& lastDirectory,
                                                 std::string_view& namePart) {
  // Quick refusals: the pattern needs at least "C:\x" and an upper-case drive letter within the
  // drives.
  if (pattern.size() > kMaxPathLength || pattern.size() < 4 || pattern[1] != ':' ||
      pattern[2] != '\\' || pattern[0] < kFirstDrive || pattern[0] > kLastDrive) {
    return nullptr;
  }
  const std::size_t lastSeparator = pattern.rfind('\\');
  // A pattern directly in a root, such as "C:\*.*", takes the full way.
  if (lastSeparator <= 2) return nullptr;
  namePart = pattern.substr(lastSeparator + 1);
  const std::string_view directory = pattern.substr(3, lastSeparator - 3);
  const std::size_t parentEnd = directory.rfind('\\');
  if (parentEnd == std::string_view::npos) return nullptr;  // in the root: short anyway
  lastDirectory = directory.substr(parentEnd + 1);
  // For example, "C:\A\B\*.*" gives namePart "*.*", directory "A\B", lastDirectory "B" and the key
  // "C\A" looked up below.
  if (namePart.empty() || namePart == "." || namePart == ".." || !IsValidPattern(namePart) ||
      !IsValidShortName(lastDirectory) ||
      directory.find_first_of("/abcdefghijklmnopqrstuvwxyz") != std::string_view::npos) {
    return nullptr;
  }
  key.reserve(pattern.size());  // room for the name a walk on from it adds
  key.assign(1, pattern[0]);
  (key += '\\') += directory.substr(0, parentEnd);
  const auto found = reads.walked.find(key);
  return found == reads.walked.end() ? nullptr : &found->second;
}

}  // namespace

Location DosInternals::LocateSearch(const Dos& dos, std::string_view pattern,
                                    std::string& namePattern) {
  if (const DirectoryReads* reads = dos.directoryReads_.get()) {
    std::string key;
    std::string_view lastDirectory;
    std::string_view namePart;
    if (const DirectoryReads::Walked* parent =
            WalkedSearchParent(*reads, pattern, key, lastDirectory, namePart)) {
      const std::vector<NamePart> last = {
          NamePart{std::string(lastDirectory), std::string(lastDirectory)}};
      Location reached = WalkedLocation(dos, key, *parent);
      // Walks the single name B from the remembered parent, which also sets parentHost and
      // lastTyped.
      Location directory = WalkOn(dos, std::move(reached), std::move(key), last, 0);
      if (!directory.exists || !directory.isDirectory) {
        throw DosError(kPathNotFound, directory.DosPath());
      }
      namePattern = ToUpperAscii(namePart);
      return directory;
    }
  }
  ParsedPath parsed = ParseDosPath(pattern, dos.currentDrive_, true);
  namePattern = "*.*";
  // A path naming the directory itself ("C:", "A\", "A\.", "..") lists all of it with "*.*", and
  // every part is walked.
  const bool namesDirectory = parsed.parts.empty() || parsed.trailingSeparator ||
                              parsed.parts.back() == "." || parsed.parts.back() == "..";
  if (!namesDirectory) {
    namePattern = ToUpperAscii(parsed.parts.back());
    parsed.parts.pop_back();
  }
  Location directory =
      Walk(dos, parsed.drive,
           NormalizeParts(parsed.parts, parsed.absolute, CurrentDir(dos, parsed.drive)));
  if (!directory.exists || !directory.isDirectory) {
    throw DosError(kPathNotFound, directory.DosPath());
  }
  return directory;
}

ResolvedPath Dos::Resolve(std::string_view path) const {
  const Location location = DosInternals::Locate(*this, path);
  return ResolvedPath{location.drive,       location.DosPath(), location.host,  location.exists,
                      location.isDirectory, location.isRoot,    location.isLink};
}

// The DOS name under which a host entry is listed, found by an exact host-name compare. A name
// missing from the listing, such as the QUORV entry hidden in a root, is 53.
std::string Dos::ListedName(std::string_view dir, std::string_view hostName) const {
  const Location directory = DosInternals::Locate(*this, dir);
  if (!directory.exists || !directory.isDirectory) {
    throw DosError(kPathNotFound, directory.DosPath());
  }
  for (const HostEntry& entry :
       DosInternals::ReadDirectory(*this, directory.host, directory.isRoot, directory.DosPath())) {
    if (entry.hostName == hostName) return entry.dosName;
  }
  throw DosError(kFileNotFound, directory.DosPath() + (directory.isRoot ? "" : "\\") +
                                    ShownHostPath(std::string(hostName)));
}

bool Dos::IsInstallDirectory(std::string_view path) const {
  return DosInternals::IsInstallDirectory(*this, DosInternals::Locate(*this, path));
}

// A link's own path is returned, not its target's.
std::filesystem::path Dos::HostPath(std::string_view path) const {
  const Location location = DosInternals::Locate(*this, path);
  if (!location.exists) throw DosError(kFileNotFound, location.DosPath());
  return location.host;
}

// The host path a copy named hostName should be written to. The name must be a single host
// component. Its DOS name is copyDosName, or hostName upper-cased when it is 8.3. For example,
// "readme.txt" becomes "README.TXT", and an existing "ReadMe.TXT" listed under that name is
// returned, so the copy replaces it instead of adding a second file listed alike.
std::filesystem::path Dos::TargetInDirectory(std::string_view dir, std::string_view hostName,
                                             std::string_view copyDosName) const {
  const Location directory = DosInternals::Locate(*this, dir);
  if (!directory.exists || !directory.isDirectory) {
    throw DosError(kPathNotFound, directory.DosPath());
  }
  if (hostName.empty() || hostName == "." || hostName == ".." ||
      hostName.find('/') != std::string_view::npos ||
      hostName.find('\0') != std::string_view::npos) {
    throw DosError(kBadFileName, std::string(hostName));
  }
  const std::vector<HostEntry> entries =
      DosInternals::ReadDirectory(*this, directory.host, directory.isRoot, directory.DosPath());
  const std::string dosName = !copyDosName.empty()         ? ToUpperAscii(copyDosName)
                              : IsValidShortName(hostName) ? ToUpperAscii(hostName)
                                                           : std::string();
  const bool installClash =
      directory.isRoot && dosName == "QUORV" && DosInternals::InstallPresent(*this);
  // The root's text already ends in '\', so the message reads "C:\QUORV".
  if (installClash) throw DosError(kPathFileAccess, directory.DosPath() + "QUORV");
  // The entry of that very host name first, else the one of the DOS name.
  const auto sameHost = std::find_if(entries.begin(), entries.end(),
                                     [&](const HostEntry& e) { return e.hostName == hostName; });
  const HostEntry* found = sameHost != entries.end() ? &*sameHost
                           : dosName.empty()         ? nullptr
                                                     : DosInternals::EntryNamed(entries, dosName);
  // With no matching entry, the new file takes the host name as given.
  if (found == nullptr) return std::filesystem::path(directory.host) / std::string(hostName);
  const std::filesystem::path host = std::filesystem::path(directory.host) / found->hostName;
  // A link that leads off the drive is no place to copy to (75), as when named.
  struct stat status {};
  // An existing link that leads off the drive is refused with 75. A plain entry is returned as it
  // is.
  if ((found->type == DT_LNK || found->type == DT_UNKNOWN) && lstat(host.c_str(), &status) == 0 &&
      S_ISLNK(status.st_mode)) {
    DosInternals::CheckLink(host, directory.fence,
                            DosPathText(directory.drive, directory.dosParts) +
                                (directory.isRoot ? "" : "\\") + found->dosName);
  }
  return host;
}

// Stores the listed DOS names, as NormalizeParts expects. Only the directory of that path's drive
// changes, never the current drive.
void Dos::ChangeDirectory(std::string_view path) {
  const Location location = DosInternals::Locate(*this, path);
  if (!location.exists || !location.isDirectory) {
    throw DosError(kPathNotFound, location.DosPath());
  }
  DosInternals::CurrentDir(*this, location.drive) = location.dosParts;
}

// Picks the drive whose real root is deepest among those holding the target. For example, with C:
// at /home/u and D: at /, a target /home/u/x gives C:, since its root has 3 components against 1,
// and on a tie the earlier drive from A to E stays.
std::string Dos::DosPathOfHost(const std::filesystem::path& hostPath) const {
  const std::filesystem::path target = RealPath(hostPath);
  if (target.empty()) {
    throw DosError(kPathNotFound, "cannot find " + ShownHostPath(hostPath) + " on this computer");
  }
  // The longest drive root (or the install directory) that holds the target.
  char bestDrive = 0;
  std::filesystem::path bestRoot;
  std::size_t bestLength = 0;
  bool viaInstall = false;
  auto consider = [&](const std::filesystem::path& root, char drive, bool install) {
    const std::filesystem::path real = RealPath(root);
    if (real.empty() || !IsWithin(target, real)) return;
    const auto length = static_cast<std::size_t>(std::distance(real.begin(), real.end()));
    if (bestDrive == 0 || length > bestLength) {
      bestDrive = drive;
      bestRoot = real;
      bestLength = length;
      viaInstall = install;
    }
  };
  for (char drive = kFirstDrive; drive <= kLastDrive; ++drive) {
    if (HasDisk(drive)) consider(drives_.Root(drive), drive, false);
  }
  if (DosInternals::InstallPresent(*this)) {
    // The install directory is weighed on the drive already found, or else on the first of C, D,
    // E, A, B with a disk. It wins only when strictly deeper than that drive's root.
    char installDrive = (bestDrive != 0) ? bestDrive : 0;
    for (char drive : {'C', 'D', 'E', 'A', 'B'}) {
      if (installDrive == 0 && HasDisk(drive)) installDrive = drive;
    }
    if (installDrive != 0) consider(drives_.installDir, installDrive, true);
  }
  if (bestDrive == 0) {
    throw DosError(kPathNotFound, ShownHostPath(hostPath) +
                                      " lies outside every drive (see QUORV_DRIVE_A .. "
                                      "QUORV_DRIVE_E and drives.conf)");
  }

  std::vector<std::string> parts;
  std::filesystem::path directory = bestRoot;
  if (viaInstall) parts.push_back("QUORV");
  // Skips as many components of the target as the root has, not counting an empty last piece from
  // a trailing separator.
  auto rest = target.begin();
  for (const auto& piece : bestRoot) {
    if (!piece.empty()) ++rest;
  }
  for (; rest != target.end(); ++rest) {
    if (rest->empty()) continue;
    const bool atRoot = parts.empty();
    // Each step lists the directory reached and takes the DOS name of the entry with exactly that
    // host name. Under \QUORV, parts is not empty, so these are not read as roots.
    const std::vector<HostEntry> entries =
        DosInternals::ReadDirectory(*this, directory, atRoot, DosPathText(bestDrive, parts));
    const std::string name = rest->string();
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const HostEntry& e) { return e.hostName == name; });
    if (found == entries.end()) {
      throw DosError(kPathNotFound, ShownHostPath(hostPath) + " cannot be reached from drive " +
                                        DriveText(bestDrive) + " (hidden by \\QUORV)");
    }
    parts.push_back(found->dosName);
    directory /= name;
  }
  const std::string text = DosPathText(bestDrive, parts);
  // A reachable path longer than kMaxPathLength is still 64.
  if (text.size() > kMaxPathLength) throw DosError(kBadFileName, "path too long: " + text);
  return text;
}

// The DOS path is parsed again, which checks its names and length, then walked from its root
// before the current drive and directory are set.
void Dos::SetStartDirectory(const std::filesystem::path& hostDir) {
  const std::string path = DosPathOfHost(hostDir);
  const ParsedPath parsed = ParseDosPath(path, currentDrive_, false);
  const Location location =
      DosInternals::Walk(*this, parsed.drive, NormalizeParts(parsed.parts, true, {}));
  if (!location.isDirectory) throw DosError(kPathNotFound, path + " is not a directory");
  currentDrive_ = parsed.drive;
  DosInternals::CurrentDir(*this, parsed.drive) = location.dosParts;
}

}  // namespace quorv::dos
