#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/Dos.h"

namespace quorv::salvorn {

// The file manager to start again, looked for in this order: the path in
// QUORV_ZENTREL (the file manager sets it to itself before it hands over),
// `zentrel` beside salvorn's own executable, then `zentrel` in each directory
// of PATH. Only an executable regular file counts. setting and searchPath may
// be null.
std::optional<std::filesystem::path> FindZentrel(const char* setting,
                                                 const std::filesystem::path& self,
                                                 const char* searchPath);

// Starts the file manager again in this process's place (found as above, with
// this process's own setting, executable and PATH), in the host directory of
// the current DOS directory and with the DOS state in its environment. Returns
// only when that fails, with the message that says why.
std::string ReturnToZentrel(const dos::Dos& dos, std::string_view program);

}  // namespace quorv::salvorn
