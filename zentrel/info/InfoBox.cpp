#include <string>

#include "platform/InputEvent.h"
#include "platform/dos/DosError.h"
#include "zentrel/info/DiskFigures.h"
#include "zentrel/info/InfoBox.h"
#include "zentrel/shell/DosLink.h"

namespace quorv::zentrel {

void DrawInfoBox(Zentrel& z, int top, int bottom) {
  Screen& sc = z.screen;
  sc.SetColor(z.s.AccentColor, 9);
  for (int row = top + 1; row < bottom; ++row) {
    sc.Locate(row, 18);
    sc.Write(std::string(47, ' '));
  }
  const std::string edge(46, static_cast<char>(205));
  for (int row : {top, bottom}) {
    sc.Locate(row, 19);
    sc.Write(edge);
  }
  for (int row = top; row <= bottom; ++row) {
    sc.Locate(row, 18);
    sc.Write("\xBA");
    sc.Locate(row, 65);
    sc.Write("\xBA");
  }
  sc.Locate(top, 18);
  sc.Write("\xC9");
  sc.Locate(top, 65);
  sc.Write("\xBB");
  sc.Locate(bottom, 18);
  sc.Write("\xC8");
  sc.Locate(bottom, 65);
  sc.Write("\xBC");
}

bool CompanionPresent(Zentrel& z, std::string_view path) {
  try {
    z.dos.OpenInput(path);
    z.dos.Close();
  } catch (const DosError& e) {
    z.dos.CloseQuietly();
    return e.number != dos::kFileNotFound;
  }
  return true;
}

Next CloseInfoBox(Zentrel& z, int promptRow) {
  ZentrelState& s = z.s;
  z.dos.CloseQuietly();
  z.WriteAt(promptRow, 30, " Press ESC to continue ", s.PromptColor, 9);
  try {
    z.dos.dos().Delete(kInfoFile);
  } catch (const DosError&) {
    // Nothing to delete when the report never came.
  }
  z.handler = Handler::ReportError;
  z.console.FlushKeys();
  for (;;) {
    if (z.console.ReadKey() == "\x1b") break;
    if (s.MousePresent && (z.console.MouseState().buttons & kLeftButton)) break;
    z.console.WaitForInput();
  }
  z.MouseShow();
  return Next::ClosePopup;
}

}  // namespace quorv::zentrel
