#pragma once

#include <filesystem>
#include <optional>

namespace quorv::salvorn {

// The file manager to start again, looked for in this order: the path in
// QUORV_ZENTREL (the file manager sets it to itself before it hands over),
// `zentrel` beside salvorn's own executable, then `zentrel` in each directory
// of PATH. Only an executable regular file counts. setting and searchPath may
// be null.
std::optional<std::filesystem::path> FindZentrel(const char* setting,
                                                 const std::filesystem::path& self,
                                                 const char* searchPath);

}  // namespace quorv::salvorn
