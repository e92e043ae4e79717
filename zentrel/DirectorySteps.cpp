/*
 * Dispatches the rename, make and remove directory, drive chooser and directory tree steps to
 * their functions, and takes the failures that arrive under this group's three handlers. Any other
 * step or handler gets nullopt, leaving it to another group.
 */
#include "zentrel/Commands.h"
#include "zentrel/fileops/MakeDirectory.h"
#include "zentrel/fileops/RemoveDirectory.h"
#include "zentrel/fileops/Rename.h"
#include "zentrel/info/DirectoryTree.h"
#include "zentrel/shell/DriveChooser.h"

namespace quorv::zentrel {

std::optional<Next> DirectoryStep(Zentrel& z, Next next) {
  switch (next) {
    case Next::RenameEntry:
      return RenameEntry(z);
    case Next::MakeDirectory:
      return MakeDirectory(z);
    case Next::RemoveDirectory:
      return RemoveDirectory(z);
    case Next::AskRemoveDirectory:
      return AskRemoveDirectory(z);
    case Next::RemoveDirectoryNotEmpty:
      return RemoveDirectoryNotEmpty(z);
    case Next::OfferToEraseFiles:
      return OfferToEraseFiles(z);
    case Next::ChooseDrive:
      return ChooseDrive(z);
    case Next::ProbeChosenDrive:
      return ProbeChosenDrive(z);
    case Next::ProbeChosenDriveAgain:
      return ProbeChosenDriveAgain(z);
    case Next::ListChosenDrive:
      return ListChosenDrive(z);
    case Next::DirectoryTree:
      return DirectoryTree(z);
    default:
      return std::nullopt;
  }
}

// The choice rests on z.handler, not on the error, and the number is passed only to the function
// of the handler in force.
std::optional<Next> DirectoryHandler(Zentrel& z, int errorNumber) {
  switch (z.handler) {
    case Handler::DriveChooserProbe:
      return DriveChooserProbeFailed(z, errorNumber);
    case Handler::RemoveDirectoryFailed:
      return RemoveDirectoryFailed(z, errorNumber);
    case Handler::DirectoryTreeFailed:
      return DirectoryTreeFailed(z, errorNumber);
    default:
      return std::nullopt;
  }
}

}  // namespace quorv::zentrel
