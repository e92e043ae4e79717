#pragma once

#include "zentrel/shell/Zentrel.h"

// The pop-up box in the middle of the screen, and the pause without keys that
// commands share.
namespace quorv::zentrel {

// Saves the screen on kSavedPage and draws the empty box (rows 9-17) that a
// dialog writes into; keys typed before it are dropped.
void DialogBox(Zentrel& z);

// The saved screen back, then the main loop after a short pause.
Next ClosePopup(Zentrel& z);

// Column at which a text is centred: 41 - length / 2, halves to even.
int CentredColumn(int length);

// A pause that reads no keys.
void ShortPause(Zentrel& z, double seconds);

}  // namespace quorv::zentrel
