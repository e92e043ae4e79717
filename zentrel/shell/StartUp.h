#pragma once

#include "zentrel/shell/Zentrel.h"

// Start-up: the checks, the main frame drawn once, and the first listing of both panes.
namespace quorv::zentrel {

Next StartUp(Zentrel& z);

Next StartUpAtAttribCheck(Zentrel& z);

Next DrawMainFrame(Zentrel& z);

Next FullRefresh(Zentrel& z);

}  // namespace quorv::zentrel
