#pragma once

#include "platform/Screen.h"

// The double-lined frame every box of the program is drawn with.
namespace quorv::zentrel {

// The rows and columns the frame's lines stand on.
struct FrameLines {
  int top;
  int left;
  int bottom;
  int right;
};

// How the top and bottom edges are written: WriteLine leaves the cursor at the
// start of the next row, as the boxes drawn over the pane screen always have.
enum class EdgeWrite { Write, WriteLine };

// In the current colours: the two edges, the two sides, then the four corners,
// so the cursor ends just right of the bottom right corner.
void DrawDoubleFrame(Screen& sc, const FrameLines& frame, EdgeWrite edges = EdgeWrite::Write);
// Blanks the cells inside the frame in the current colours.
void BlankInside(Screen& sc, const FrameLines& frame);

}  // namespace quorv::zentrel
