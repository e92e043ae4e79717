/*
 * Draws and closes the centred dialog box. DialogBox copies the visible screen to kSavedPage
 * before drawing, and ClosePopup copies that page back, so each ClosePopup must follow a
 * DialogBox.
 */
#include "zentrel/shell/PopupBox.h"

#include <cmath>

#include "zentrel/shell/DoubleFrame.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {

int CentredColumn(int length) {
  // The column itself is rounded, halves to even: 21 and 23 both give 30.
  return static_cast<int>(std::nearbyint(41 - length / 2.0));
}

void ShortPause(Zentrel& z, double seconds) {
  z.console.Pause(seconds);
}

void DialogBox(Zentrel& z) {
  z.screen.ShowCursor(false);
  z.MouseHide();
  z.screen.CopyPage(kScreenPage, kSavedPage);
  z.screen.SetPages(kScreenPage, kSavedPage);
  z.screen.SetPrintWindow(1, 25);
  z.screen.SetColor(z.s.AccentColor, 9);
  constexpr FrameLines kFrame{9, 14, 17, 67};
  BlankInside(z.screen, kFrame);
  DrawDoubleFrame(z.screen, kFrame, EdgeWrite::WriteLine);
  z.screen.SetPages(kScreenPage, kScreenPage);
  z.console.FlushKeys();
}

Next ClosePopup(Zentrel& z) {
  z.screen.ShowCursor(false);
  z.MouseHide();
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.MouseShow(2);
  // Returns to AfterHighlight, which redraws the mouse labels and resets the error handler.
  ShortPause(z, 0.5);
  return Next::AfterHighlight;
}

}  // namespace quorv::zentrel
