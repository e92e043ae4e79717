#pragma once

#include "zentrel/shell/Zentrel.h"

// Alt+F1: choosing the view of the highlighted file, and leaving the viewer.
namespace quorv::zentrel {

// Alt+F1: the choice between the text and the binary view of the highlighted file.
Next ViewFile(Zentrel& z);

// Puts the pane screen kept on kSavedPage back and resumes the main loop.
Next LeaveViewer(Zentrel& z);

// Blanks the screen, sets ViewerActive and keeps the viewed file's path.
void PrepareViewScreen(Zentrel& z);

}  // namespace quorv::zentrel
