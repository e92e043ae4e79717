#pragma once

#include "zentrel/shell/Zentrel.h"

// F6: the box in which the user picks drive A to E for the active pane.
namespace quorv::zentrel {

Next ChooseDrive(Zentrel& z);
// The probe of the chosen root: first under the chooser's own handler, then,
// after any failure but 53, once more under the common error report.
Next ProbeChosenDrive(Zentrel& z);
Next ProbeChosenDriveAgain(Zentrel& z);
// Takes the first probe's failure.
Next DriveChooserProbeFailed(Zentrel& z, int errorNumber);
// The active pane lists the chosen root.
Next ListChosenDrive(Zentrel& z);

}  // namespace quorv::zentrel
