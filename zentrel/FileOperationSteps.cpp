/*
 * Dispatches the copy, move, erase and group selection steps, including the steps that carry on a
 * copy or move after its probe. Any other step gets nullopt.
 */
#include "zentrel/Commands.h"
#include "zentrel/fileops/CopyFile.h"
#include "zentrel/fileops/EraseFile.h"
#include "zentrel/fileops/GroupSelection.h"
#include "zentrel/fileops/MoveFile.h"

namespace quorv::zentrel {

std::optional<Next> FileOperationStep(Zentrel& z, Next next) {
  switch (next) {
    case Next::CopyFile:
      return CopyFile(z);
    case Next::CopyAfterProbe:
      return CopyAfterProbe(z);
    case Next::MoveFile:
      return MoveFile(z);
    case Next::MoveAfterProbe:
      return MoveAfterProbe(z);
    case Next::EraseFile:
      return EraseFile(z);
    case Next::StartGroupSelection:
      return StartGroupSelection(z);
    case Next::ToggleMark:
      return ToggleMark(z);
    case Next::FinishGroupSelection:
      return FinishGroupSelection(z);
    default:
      return std::nullopt;
  }
}

// Copy, move and erase keep the common error report in force throughout.
std::optional<Next> FileOperationHandler(Zentrel&, int) {
  // Every handler value gives nullopt, so this group never takes a failure.
  return std::nullopt;
}

}  // namespace quorv::zentrel
