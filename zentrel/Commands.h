#pragma once

#include <optional>

#include "zentrel/shell/Zentrel.h"

// Each group of commands runs the steps it owns and takes the failures that
// arrive while one of its own handlers is in force; both answer nothing for
// what is not theirs.
namespace quorv::zentrel {

// Start-up, panes, navigation, sort, pop-up boxes and the common error report.
std::optional<Next> ShellStep(Zentrel& z, Next next);

// Copy, move, erase and the group selection.
std::optional<Next> FileOperationStep(Zentrel& z, Next next);
std::optional<Next> FileOperationHandler(Zentrel& z, int errorNumber);

// Rename, make and remove directory, the drive chooser and the directory tree.
std::optional<Next> DirectoryStep(Zentrel& z, Next next);
std::optional<Next> DirectoryHandler(Zentrel& z, int errorNumber);

// The viewer, printing a file, the information screens and the large-file copy.
std::optional<Next> ViewerAndInfoStep(Zentrel& z, Next next);
std::optional<Next> ViewerAndInfoHandler(Zentrel& z, int errorNumber);

// The exit menu, the DOS shell, running a program and the help pages.
std::optional<Next> HandOverStep(Zentrel& z, Next next);
std::optional<Next> HandOverHandler(Zentrel& z, int errorNumber);

}  // namespace quorv::zentrel
