#pragma once

#include <string>

#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// Ctrl+F1: the system information box.
Next SystemInfo(Zentrel& z);
Next SystemInfoClose(Zentrel& z);
// The version line as VER wrote it, or, when it has 23 characters or more,
// "MS-DOS Version " and its last four characters.
std::string VersionText(const std::string& item);

}  // namespace quorv::zentrel
