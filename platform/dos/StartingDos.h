#pragma once

#include "platform/dos/Dos.h"

namespace quorv::dos {

// The virtual DOS a program of the suite starts with: the current drive and
// directories its parent passed, else those of the host's current directory
// (Dos::FromEnvironment). A program started outside every drive gets the
// drives alone, each at its root: paths with a drive letter still work.
Dos StartingDos();

}  // namespace quorv::dos
