#include "platform/dos/HostDirectory.h"

#include <dirent.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/ShownText.h"
#include "platform/dos/DosError.h"
#include "platform/dos/ShortNames.h"

namespace quorv::dos {

std::vector<HostEntry> ReadHostDirectory(const std::filesystem::path& dir,
                                         const std::string& displayName) {
  std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(dir.c_str()), closedir);
  if (!stream) ThrowErrno(errno, displayName, ErrnoTarget::Directory);
  std::vector<HostEntry> entries;
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = readdir(stream.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back(HostEntry{std::string(name), {}, entry->d_type});
    names.emplace_back(name);
  }
  if (errno != 0) ThrowErrno(errno, displayName, ErrnoTarget::Directory);
  std::vector<std::string> dosNames = AssignDosNames(names);
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i].dosName = std::move(dosNames[i]);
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
