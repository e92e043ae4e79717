#include "zentrel/shell/DosShell.h"

#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {

Next DosShell(Zentrel& z) {
  z.MouseHide();
  z.screen.SetPages(kScreenPage, kScreenPage);
  z.screen.SetPrintWindow(1, 25);
  z.screen.SetColor(7, 0);
  z.screen.ClearScreen();
  z.screen.Locate(1, 1);
  z.screen.SetPrintWindow(1, 24);
  z.screen.WriteLine("The EXIT command will return to Zentrel.");
  z.link.RunShell("");
  // No shell at all: the page says why, for a while (a key ends the wait).
  if (z.link.ShellFailed()) z.console.Sleep(10);
  z.s.TreeBuilt = false;  // the prompt may have changed any directory
  z.screen.SetPrintWindow(1, 25);
  return Next::DrawMainFrame;
}

}  // namespace quorv::zentrel
