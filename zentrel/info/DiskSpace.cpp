#include <string>

#include "platform/dos/DosError.h"
#include "zentrel/info/DiskFigures.h"
#include "zentrel/info/DiskSpace.h"
#include "zentrel/info/InfoBox.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/PaneEntry.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {

Next DiskSpace(Zentrel& z) {
  ZentrelState& s = z.s;
  Screen& sc = z.screen;
  const int colour = s.AccentColor;
  z.MouseHide();
  s.ErrorContext = ErrorContext::PaneLoad;
  s.LoadOnlyOne = true;
  z.handler = Handler::ReportError;
  sc.CopyPage(kScreenPage, kSavedPage);

  // The probe raises the error of a drive that is not ready or not there. A
  // drive that answers with nothing to list (an empty disk) is ready, and its
  // figures are what the user asked for.
  sc.SetPages(kScratchPage, kScreenPage);
  try {
    z.link.DriveProbe(TrimLeft(s.SpaceDrive + ":"));
  } catch (const DosError& e) {
    if (e.number != dos::kFileNotFound) throw;
  }
  sc.CopyPage(kSavedPage, kScreenPage);

  sc.SetPages(kScreenPage, kSavedPage);
  DrawInfoBox(z, 5, 17);
  sc.SetPages(kScreenPage, kScreenPage);
  z.WriteAt(7, 32, "One moment please ... ", colour, 9);
  if (!CompanionPresent(z, "\\QUORV\\QUELMA.EXE")) {
    z.WriteAt(6, 29, "QUELMA.EXE file not found! ", colour, 9);
    sc.WriteLine();
    z.console.Sleep(6);
  }
  z.link.RunShell("\\QUORV\\QUELMA " + s.SpaceDrive + " > " + std::string(kInfoFile));

  // From here a short or damaged report ends in the closing part.
  z.handler = Handler::DiskSpaceReport;
  z.link.Close();
  z.link.OpenInput(kInfoFile);
  z.WriteAt(7, 32, std::string(22, ' '), colour, 9);
  sc.Locate(7, 32);
  sc.WriteLine("Disk space, drive " + s.SpaceDrive + ":");
  ItemReader items(z.link);
  const DiskCounts counts = ReadDiskCounts(z, items);
  ShowDiskResults(z, counts);
  return Next::DiskSpaceClose;
}

Next DiskSpaceClose(Zentrel& z) {
  // The probe is over: a later "file not found" is an error to report, not
  // an empty pane to show.
  z.s.ErrorContext = ErrorContext::None;
  return CloseInfoBox(z, 17);
}

}  // namespace quorv::zentrel
