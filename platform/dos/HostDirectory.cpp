#include "platform/dos/HostDirectory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/FileDescriptor.h"
#include "platform/ShownText.h"
#include "platform/dos/DosError.h"
#include "platform/dos/ShortNames.h"

namespace quorv::dos {

std::vector<HostEntry> ReadHostDirectory(const std::string& dir, const std::string& displayName,
                                         const NamesRead& onNames) {
  // getdents64 straight into a buffer of our own: opendir would also ask for
  // the directory's status and allocate its buffer, for every directory a
  // tree walk reads.
  const FileDescriptor directory(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() < 0) ThrowErrno(errno, displayName, ErrnoTarget::Directory);
  alignas(dirent64) char buffer[32768];
  std::vector<std::string> names;
  std::vector<unsigned char> types;
  constexpr std::size_t kLarge = 1024;
  std::size_t handedOn = 0;
  auto handOn = [&] {
    if (onNames && names.size() > handedOn) {
      onNames(names.data() + handedOn, types.data() + handedOn, names.size() - handedOn);
      handedOn = names.size();
    }
  };
  for (;;) {
    const ssize_t got = getdents64(directory.get(), buffer, sizeof buffer);
    if (got < 0) ThrowErrno(errno, displayName, ErrnoTarget::Directory);
    if (got == 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      at += entry->d_reclen;
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      if (names.size() % kLarge == 0) handOn();
      if (names.size() == kLarge) {
        // Room for about as many names as the directory's size suggests, so
        // that a large one is not copied over and over while it is read.
        struct stat status {};
        if (fstat(directory.get(), &status) == 0) {
          const auto guess = std::clamp<std::size_t>(static_cast<std::size_t>(status.st_size) / 16,
                                                     2 * kLarge, std::size_t{1} << 22);
          names.reserve(guess);
          types.reserve(guess);
        }
      }
      names.emplace_back(name);
      types.push_back(entry->d_type);
    }
  }
  handOn();
  std::vector<std::string> dosNames = AssignDosNames(names);
  std::vector<HostEntry> entries;
  entries.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i)
    entries.push_back(HostEntry{std::move(names[i]), std::move(dosNames[i]), types[i]});
  return entries;
}

bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
  auto p = path.begin();
  for (const auto& part : root) {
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
  std::unique_ptr<char, void (*)(void*)> resolved(realpath(path.c_str(), nullptr), std::free);
  return resolved ? std::filesystem::path(resolved.get()) : std::filesystem::path{};
}

}  // namespace quorv::dos
