#pragma once

#include <string>
#include <string_view>

#include "zentrel/shell/Zentrel.h"

// The commands that rename entries and make and remove directories.
namespace quorv::zentrel {

// F3 and F7: the dialog with the one-line name field.
Next RenameEntry(Zentrel& z);
Next MakeDirectory(Zentrel& z);

// F8 and its steps.
Next RemoveDirectory(Zentrel& z);
Next AskRemoveDirectory(Zentrel& z);
Next RemoveDirectoryNotEmpty(Zentrel& z);
Next OfferToEraseFiles(Zentrel& z);
// Takes the failure of the removal itself.
Next RemoveDirectoryFailed(Zentrel& z, int errorNumber);

// Writes text centred on a row (41 - length / 2), kept on the screen: a text
// too long for the row starts in column 1 and is cut at column 80.
void WriteCentred(Zentrel& z, int row, std::string_view text);
// Makes \QUORV the current directory of the current drive; a drive without it
// stays where it is.
void MakeInstallDirCurrent(Zentrel& z);

}  // namespace quorv::zentrel
