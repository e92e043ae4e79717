#pragma once

#include <string>
#include <string_view>

#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// Ctrl+F2: hands the highlighted file and the other pane's directory to VORN
// LCOPY, which copies a file too large for one disk across several.
Next LargeFileCopy(Zentrel& z);

// The command line for a source and a destination: "{" marks a source on
// C:, D: or E:, "}" one on A: or B:; a source without any dot gets one. Empty
// for a source on any other drive.
std::string LargeFileCopyCommand(std::string source, std::string_view destination);

}  // namespace quorv::zentrel
