#include <cmath>

#include "zentrel/shell/Steps.h"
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
  for (int row = 10; row <= 16; ++row) {
    z.screen.Locate(row, 15);
    z.screen.Write(std::string(52, ' '));
  }
  const std::string edge(52, static_cast<char>(205));
  for (int row : {9, 17}) {
    z.screen.Locate(row, 15);
    z.screen.WriteLine(edge);
  }
  for (int row = 10; row <= 16; ++row) {
    z.screen.Locate(row, 14);
    z.screen.Write("\xBA");
    z.screen.Locate(row, 67);
    z.screen.Write("\xBA");
  }
  z.screen.Locate(9, 14);
  z.screen.Write("\xC9");
  z.screen.Locate(9, 67);
  z.screen.Write("\xBB");
  z.screen.Locate(17, 14);
  z.screen.Write("\xC8");
  z.screen.Locate(17, 67);
  z.screen.Write("\xBC");
  z.screen.SetPages(kScreenPage, kScreenPage);
  z.console.FlushKeys();
}

Next ClosePopup(Zentrel& z) {
  z.screen.ShowCursor(false);
  z.MouseHide();
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.MouseShow(2);
  ShortPause(z, 0.5);
  return Next::AfterHighlight;
}

}  // namespace quorv::zentrel
