#pragma once

#include "zentrel/shell/Zentrel.h"

// The keys and clicks a running view answers.
namespace quorv::zentrel {

enum class ViewAction { More, Leave, Print };

// The next action while a view runs: Space or the left button for more, Esc or
// the right button to leave, F1 to print (only when printable).
ViewAction AwaitViewAction(Zentrel& z, bool printable);

// The same at a view's end: Esc or the right button leaves, F1 prints.
ViewAction AwaitEndAction(Zentrel& z, bool printable);

}  // namespace quorv::zentrel
