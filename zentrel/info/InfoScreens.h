#pragma once

#include <string>
#include <string_view>

#include "zentrel/shell/Zentrel.h"

// The information screens: disk space, system information and file attributes.
namespace quorv::zentrel {

// "T": the disk space box for the drive in SpaceDrive.
Next DiskSpace(Zentrel& z);
Next DiskSpaceClose(Zentrel& z);

// Ctrl+F1: the system information box.
Next SystemInfo(Zentrel& z);
Next SystemInfoClose(Zentrel& z);
// The version line as VER wrote it, or, when it has 23 characters or more,
// "MS-DOS Version " and its last four characters.
std::string VersionText(const std::string& item);

// "A": the attributes of the highlighted entry; one pass per toggle.
Next FileAttributes(Zentrel& z);
// Whether the attribute tool's four characters are an answer: the second is
// "H" or "-", or the third is "R" or "-".
bool AttributeAnswerAccepted(std::string_view answer);

// Pieces the two boxes share.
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
