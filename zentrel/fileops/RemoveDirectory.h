#pragma once

#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// F8 and its steps.
Next RemoveDirectory(Zentrel& z);
Next AskRemoveDirectory(Zentrel& z);
Next RemoveDirectoryNotEmpty(Zentrel& z);
Next OfferToEraseFiles(Zentrel& z);
// Takes the failure of the removal itself.
Next RemoveDirectoryFailed(Zentrel& z, int errorNumber);

}  // namespace quorv::zentrel
