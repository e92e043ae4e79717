/*
 * Maps error numbers to box messages and decides where the program goes on after a failure.
 * ReportError first closes open files, puts back the viewer's saved page and returns to the
 * install directory. Some numbers in a probe or error context skip the box and send control back
 * to the step that was waiting. Any other number draws the red box and waits; disk full during a
 * listing ends the program. ErrorRecovery then restores the page, drops any group selection and
 * picks which pane listing, if any, runs again.
 */
#include "zentrel/fileops/ErrorReport.h"

#include <cstdlib>

#include "platform/dos/DosError.h"
#include "zentrel/fileops/GroupSelection.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/DoubleFrame.h"
#include "zentrel/shell/Steps.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {
namespace {

// Text carries its own padding spaces; column is where that text starts so it sits centred in the
// box, e.g. " Out of memory " is 15 wide and runs from 33 to 47 around column 40.
struct Message {
  int number;
  std::string_view text;
  int column;
};

constexpr Message kMessages[] = {
    {7, " Out of memory ", 33},         {14, " Directories too large ", 29},
    {24, " Device timeout ", 33},       {25, " Device fault ", 34},
    {27, " Out of paper ", 34},         {52, " Bad file name ", 33},
    {53, " File not found ", 33},       {57, " Device I/O error ", 32},
    {58, " File already exists ", 30},  {61, " Disk full ", 35},
    {64, " Bad file name ", 33},        {68, " Device unavailable ", 31},
    {70, " Disk write protected ", 29}, {71, " Disk not ready ", 33},
    {72, " Disk media error ", 32},     {74, " Rename across disks ", 30},
    {75, " Path/File access ", 32},     {76, " Path not found ", 33},
    {81, " Invalid name ", 33},
};

// Linear search that returns the first entry with the number, or nullptr for a number the table
// lacks; 52 and 64 both give " Bad file name ".
const Message* Find(int errorNumber) {
  for (const Message& m : kMessages)
    if (m.number == errorNumber) return &m;
  return nullptr;
}

void DrawErrorBox(Zentrel& z) {
  constexpr FrameLines kFrame{10, 23, 16, 57};
  z.screen.SetColor(14, 4);
  BlankInside(z.screen, kFrame);
  z.screen.SetColor(z.s.AccentColor, 4);
  DrawDoubleFrame(z.screen, kFrame, EdgeWrite::WriteLine);
}

}  // namespace

// An unknown number gives an empty view rather than a null pointer.
std::string_view ErrorMessage(int errorNumber) {
  const Message* m = Find(errorNumber);
  return m ? m->text : std::string_view{};
}

// Zero is the result for a number with no message.
int ErrorMessageColumn(int errorNumber) {
  const Message* m = Find(errorNumber);
  return m ? m->column : 0;
}

Next ReportError(Zentrel& z, int errorNumber) {
  ZentrelState& s = z.s;
  // Closes any open file before anything else, so a failed copy or listing leaves no handle
  // behind.
  z.dos.CloseQuietly();
  // While the viewer is up, the screen behind it is brought back first so the box is drawn over
  // the panes.
  if (s.ViewerActive == 1) z.screen.CopyPage(kSavedPage, kScreenPage);
  try {
    // A failure here is swallowed so the report still goes on.
    z.dos.ChangeDirectory(s.InstallDir);
  } catch (const DosError&) {
    // A drive without the install directory must not stop the report.
  }
  // A not-found during a pane probe ends the probe and marks context 1, so a later not-found also
  // gives an empty pane instead of a box.
  if (s.ProbeActive == 1 && errorNumber == 53) {
    s.ProbeActive = 0;
    s.ErrorContext = 1;
    return Next::ShowEmptyPane;
  }
  // Error 62 always shows an empty pane, in any context.
  if ((s.ErrorContext == 1 && errorNumber == 53) || errorNumber == 62) return Next::ShowEmptyPane;
  // A not-found for a missing destination is expected here: CopyFile and MoveFile set contexts 2
  // and 3 before probing, and the dialog still opens.
  if (s.ErrorContext == 2 && errorNumber == 53) return Next::CopyAfterProbe;
  if (s.ErrorContext == 3 && errorNumber == 53) return Next::MoveAfterProbe;

  // Every path below draws the box, so the context is cleared for the next error.
  s.ErrorContext = 0;
  // The screen is kept on the saved page so the box can be removed by copying it back.
  z.screen.CopyPage(kScreenPage, kSavedPage);
  z.screen.SetPages(kScreenPage, kSavedPage);
  z.screen.SetColor(14, 4);
  z.console.Beep();
  z.screen.ShowCursor(false);
  z.MouseHide();
  DrawErrorBox(z);
  z.screen.SetPages(kScreenPage, kScreenPage);
  z.WriteAt(12, 38, "ERROR", 14, 4);
  if (const Message* m = Find(errorNumber)) z.WriteAt(14, m->column, m->text, 14, 4);
  // Disk full while a listing is running ends the program with exit code 1 and the box left
  // showing.
  if (errorNumber == 61 && s.ListingBusy == 1) {
    z.console.Present();  // the box stays on the screen as the program ends
    z.exitCode = 1;
    return Next::Exit;
  }
  s.ListingBusy = 0;
  // Remembered for ErrorRecovery, which then lists the active pane again.
  if (errorNumber == 71) s.DiskNotReadySeen = 71;
  z.screen.SetColor(2, 0);
  z.console.Sleep(5);
  // Keys pressed while the box stood are dropped so they do not act on the panes.
  z.console.FlushKeys();
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.screen.SetPages(kScreenPage, kScreenPage);
  return Next::ErrorRecovery;
}

// Entered after the box; the handler is set again, so later failures report as well.
Next ErrorRecovery(Zentrel& z) {
  ZentrelState& s = z.s;
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.screen.SetPages(kScreenPage, kScreenPage);
  z.handler = Handler::ReportError;
  z.MouseShow();
  // The box ends a group selection: marks kept past it would be applied later
  // to whatever the pane then lists.
  const bool selectionDropped = DropGroupSelection(z);
  // A failed probe while loading pane 1 or 2 lists both panes again with that pane's path cleared.
  if (s.ProbeActive == 1 && (s.LoadPane == 1 || s.LoadPane == 2)) {
    std::string& path = s.LoadPane == 1 ? s.LeftPath : s.RightPath;
    // When the pane's default directory itself cannot be listed (its drive has
    // gone), listing it again would fail for ever; the pane shows empty instead.
    const std::string fallback = s.StartDrive + (s.LoadPane == 1 ? "\\" : "\\QUORV");
    if (path == fallback) {
      s.ProbeActive = 0;
      return Next::ShowEmptyPane;
    }
    path.clear();
    return Next::ListBothPanes;
  }
  // After a disk-not-ready, only the active pane is listed again, from a cleared path.
  if (s.DiskNotReadySeen == 71) {
    (s.ActivePane == 2 ? s.RightPath : s.LeftPath).clear();
    s.LoadPane = s.ActivePane;
    s.LoadOnlyOne = 1;
    return Next::ListPane;
  }
  if (selectionDropped) {
    s.CurRow = 3;  // makes RedrawHighlight draw the whole list again, marks gone
    return Next::RedrawHighlight;
  }
  return Next::AfterHighlight;
}

}  // namespace quorv::zentrel
