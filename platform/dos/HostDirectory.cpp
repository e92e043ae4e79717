/*
 * Lists one host directory, handing names on in batches while reading and then giving each its DOS
 * name. It also holds small path helpers: a lexical containment test, realpath and terminal-safe
 * display.
 */
#include "platform/dos/HostDirectory.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/ShownText.h"
#include "platform/dos/DosError.h"
#include "platform/dos/ShortNames.h"

namespace quorv::dos {

std::vector<HostEntry> ReadHostDirectory(const std::string& dir, const std::string& displayName,
                                         const NamesRead& onNames) {
  std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(dir.c_str()), closedir);
  if (!stream) ThrowErrno(errno, displayName, ErrnoTarget::Directory);
  std::vector<std::string> names;
  std::vector<unsigned char> types;
  constexpr std::size_t kLarge = 1024;
  std::size_t handedOn = 0;
  // Passes only names not yet handed on. For 2500 names, handOn runs at 1024 and 2048 and at the
  // end, giving batches of 1024, 1024 and 452.
  auto handOn = [&] {
    if (onNames && names.size() > handedOn) {
      onNames(names.data() + handedOn, types.data() + handedOn, names.size() - handedOn);
      handedOn = names.size();
    }
  };
  // readdir returns null both at the end and on error; only errno tells them apart, so it is
  // cleared here and after anything else that may set it.
  errno = 0;
  while (const dirent* entry = readdir(stream.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (names.size() % kLarge == 0) {
      handOn();
      errno = 0;
    }
    if (names.size() == kLarge) {
      // Room for about as many names as the directory's size suggests, so
      // that a large one is not copied over and over while it is read.
      struct stat status {};
      if (fstat(dirfd(stream.get()), &status) == 0) {
        // About 16 bytes of directory size per name, clamped to 2048 through 4194304: a 1 MiB
        // directory reserves 65536.
        const auto guess = std::clamp<std::size_t>(static_cast<std::size_t>(status.st_size) / 16,
                                                   2 * kLarge, std::size_t{1} << 22);
        names.reserve(guess);
        types.reserve(guess);
      }
      errno = 0;
    }
    names.emplace_back(name);
    types.push_back(entry->d_type);
  }
  if (errno != 0) ThrowErrno(errno, displayName, ErrnoTarget::Directory);
  handOn();
  std::vector<std::string> dosNames = AssignDosNames(names);
  std::vector<HostEntry> entries;
  entries.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    entries.push_back(HostEntry{std::move(names[i]), std::move(dosNames[i]), types[i]});
  return entries;
}

// Compares whole components, so "/a/bc" is not within "/a/b".
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
  auto p = path.begin();
  for (const auto& part : root) {
    // A root such as "/a/b/" yields an empty last component.
    if (part.empty()) continue;  // trailing separator of the root
    if (p == path.end() || *p != part) return false;
    ++p;
  }
  return true;
}

std::string ShownHostPath(const std::filesystem::path& path) {
  return ShownText(path.native());
}

std::filesystem::path RealPath(const std::filesystem::path& path) {
  // With a null buffer realpath allocates the result, which std::free releases.
  std::unique_ptr<char, void (*)(void*)> resolved(realpath(path.c_str(), nullptr), std::free);
  return resolved ? std::filesystem::path(resolved.get()) : std::filesystem::path{};
}

}  // namespace quorv::dos
