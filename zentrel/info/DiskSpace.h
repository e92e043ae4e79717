#pragma once

#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// "T": the disk space box for the drive in SpaceDrive.
Next DiskSpace(Zentrel& z);
Next DiskSpaceClose(Zentrel& z);

}  // namespace quorv::zentrel
