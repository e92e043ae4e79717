/*
 * Draws a double-line frame from its four edges and corners, and blanks the area inside a frame.
 */
#include "zentrel/shell/DoubleFrame.h"

#include <string>

namespace quorv::zentrel {

void DrawDoubleFrame(Screen& sc, const FrameLines& frame, EdgeWrite edges) {
  // Each edge spans the columns between left and right; for columns 18 to 65 that is 46
  // characters.
  const std::string edge(static_cast<std::size_t>(frame.right - frame.left - 1),
                         static_cast<char>(205));
  for (int row : {frame.top, frame.bottom}) {
    sc.Locate(row, frame.left + 1);
    // EdgeWrite chooses whether the top and bottom edges are written with WriteLine or with Write.
    if (edges == EdgeWrite::WriteLine)
      sc.WriteLine(edge);
    else
      sc.Write(edge);
  }
  // The side characters go only on the rows between top and bottom.
  for (int row = frame.top + 1; row < frame.bottom; ++row) {
    sc.Locate(row, frame.left);
    sc.Write("\xBA");
    sc.Locate(row, frame.right);
    sc.Write("\xBA");
  }
  // The corners go on the four frame points that the edges leave out.
  sc.Locate(frame.top, frame.left);
  sc.Write("\xC9");
  sc.Locate(frame.top, frame.right);
  sc.Write("\xBB");
  sc.Locate(frame.bottom, frame.left);
  sc.Write("\xC8");
  sc.Locate(frame.bottom, frame.right);
  sc.Write("\xBC");
}

void BlankInside(Screen& sc, const FrameLines& frame) {
  // The blanks match the edge width, so only the inside is cleared.
  const std::string blanks(static_cast<std::size_t>(frame.right - frame.left - 1), ' ');
  for (int row = frame.top + 1; row < frame.bottom; ++row) {
    sc.Locate(row, frame.left + 1);
    sc.Write(blanks);
  }
}

}  // namespace quorv::zentrel
