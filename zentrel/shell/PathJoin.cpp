/*
 * Joins DOS directory and file names with exactly one backslash between them; an empty directory
 * gives "\", so JoinPath("", name) gives "\" + name.
 */
#include "zentrel/shell/PathJoin.h"

namespace quorv::zentrel {

std::string WithTrailingBackslash(std::string_view directory) {
  std::string path(directory);
  if (!path.ends_with('\\')) path += '\\';
  return path;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  return WithTrailingBackslash(directory) + std::string(name);
}

}  // namespace quorv::zentrel
