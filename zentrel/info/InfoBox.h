#pragma once

#include <string_view>

#include "zentrel/shell/Zentrel.h"

// Pieces the disk space and system information boxes share.
namespace quorv::zentrel {

// The double frame over columns 18 to 65 between the two rows, blank inside,
// in the box colours.
void DrawInfoBox(Zentrel& z, int top, int bottom);
// False only when the program's file is missing (53); any other failure of
// the check passes.
bool CompanionPresent(Zentrel& z, std::string_view path);
// The closing part: the work file closed and deleted, the prompt on the
// bottom edge, then Esc or the left button closes the box.
Next CloseInfoBox(Zentrel& z, int promptRow);

}  // namespace quorv::zentrel
