#pragma once

#include <string_view>

#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// One pass of the main loop: reads a key or polls the mouse and names the
// command to run, or MainLoop again when nothing was selected.
Next MainLoop(Zentrel& z);

// The command a key selects in the current state (MainLoop when none). Sets
// what the command needs (the pane for the tree, the drive for disk space,
// the group mode).
Next KeyCommand(ZentrelState& s, std::string_view key);

// What a mouse poll selects: the command, and whether it runs after a 0.3 s pause.
struct MouseChoice {
  Next next = Next::MainLoop;
  bool pauseFirst = false;
};
// Zones of the legends, the mouse labels and the count lines; clicks on the
// panes' entry rows are handled by MouseDispatch itself.
MouseChoice MouseZoneCommand(ZentrelState& s, int buttons, int row, int column);

}  // namespace quorv::zentrel
