#pragma once

#include "zentrel/shell/Zentrel.h"

// Copy, move, erase and the group selection they share. Each step returns
// where the program goes on.
namespace quorv::zentrel {

// F2: the highlighted file, all files, or (a group copy) the marked files into
// the other pane's directory, one COPY command line per file.
Next CopyFile(Zentrel& z);
// The copy dialog, entered right after the destination probe.
Next CopyAfterProbe(Zentrel& z);

// F4: COPY into the other pane's directory, then ERASE of the source once the
// destination holds a complete copy.
Next MoveFile(Zentrel& z);
// The move dialog and the move itself, entered right after the destination probe.
Next MoveAfterProbe(Zentrel& z);

// F5: the highlighted file, or (a group erase) the marked files, one ERASE
// command line per file.
Next EraseFile(Zentrel& z);

// The group selection of the active pane (GroupMode already Copy or Erase).
Next StartGroupSelection(Zentrel& z);
Next ToggleMark(Zentrel& z);
Next FinishGroupSelection(Zentrel& z);

}  // namespace quorv::zentrel
