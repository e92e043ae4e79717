/*
 * Locates the file manager's executable and puts it in this process's place. FindZentrel tries the
 * setting, then the directory of the running executable, then the PATH entries in order, and takes
 * the first executable regular file. ReturnToZentrel feeds it this process's own values and
 * launches the result in the host form of the current DOS directory.
 */
#include "companions/salvorn/ZentrelPath.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "platform/ShownText.h"
#include "platform/command/ProcessRunner.h"

namespace quorv::salvorn {
namespace {

// The error_code form makes a missing or unreadable path count as no program instead of throwing.
bool IsProgram(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error) &&
         access(path.c_str(), X_OK) == 0;
}

// If the current DOS directory has no host path, the drive's root is used, and / when even that is
// empty.
std::filesystem::path HostDirectoryOf(const dos::Dos& dos) {
  try {
    return dos.HostPath(dos.CurrentDirectory());
  } catch (const DosError&) {
  }
  const std::filesystem::path& root = dos.Drives().Root(dos.CurrentDrive());
  return root.empty() ? std::filesystem::path("/") : root;
}

}  // namespace

std::optional<std::filesystem::path> FindZentrel(const char* setting,
                                                 const std::filesystem::path& self,
                                                 const char* searchPath) {
  if (setting != nullptr && IsProgram(setting)) return std::filesystem::path(setting);
  if (!self.empty() && IsProgram(self.parent_path() / "zentrel"))
    return self.parent_path() / "zentrel";
  std::string_view directories = searchPath != nullptr ? searchPath : "";
  // "/usr/bin::/bin" checks /usr/bin, skips the empty entry, then checks /bin; the last entry has
  // no colon and ends the loop.
  while (!directories.empty()) {
    const std::size_t colon = directories.find(':');
    const std::string_view directory = directories.substr(0, colon);
    // An empty entry of PATH is the current directory, which is no place to
    // look for the file manager.
    if (!directory.empty() && IsProgram(std::filesystem::path(directory) / "zentrel"))
      return std::filesystem::path(directory) / "zentrel";
    if (colon == std::string_view::npos) break;
    directories.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

std::string ReturnToZentrel(const dos::Dos& dos, std::string_view program) {
  std::error_code error;
  // On failure self is empty, and FindZentrel then skips the check beside the executable.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::optional<std::filesystem::path> zentrel =
      FindZentrel(std::getenv("QUORV_ZENTREL"), self, std::getenv("PATH"));
  const std::string name(program);
  if (!zentrel) return name + ": cannot find zentrel to return to; set QUORV_ZENTREL to its path.";
  HostProcessRunner host;
  const ProgramLaunch launch{"zentrel", *zentrel, {}, HostDirectoryOf(dos), dos.ChildEnvironment()};
  const int failure = host.Replace(launch);
  // Replace comes back only on failure, with an error number that strerror turns into text.
  return name + ": cannot start " + ShownText(zentrel->native()) + ": " + std::strerror(failure);
}

}  // namespace quorv::salvorn
