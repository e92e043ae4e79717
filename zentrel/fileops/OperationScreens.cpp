/*
 * Helpers that copy, move and erase share around the command lines they run. They check that a
 * name or directory may be used and save the screen to kSavedPage before any dialog, which
 * CancelDialog copies back. They also probe a destination on a scratch copy of the screen and
 * switch to and from the output page. ShowOutputPage leaves the scratch page both written to and
 * shown, so RunCommandLine's echo and the interpreter's output land there, and LeaveOutputPage
 * returns both to kScreenPage.
 */
#include "zentrel/fileops/OperationScreens.h"

#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/GroupSelectionState.h"
#include "zentrel/shell/Navigation.h"
#include "zentrel/shell/PaneEntry.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {

void RequireDirectory(Zentrel& z, std::string_view dir) {
  // Leading blanks are dropped only for the lookup; the error still carries the name as given.
  const dos::ResolvedPath found = z.link.dos().Resolve(TrimLeft(dir));
  if (!found.exists || !found.isDirectory) throw DosError(dos::kPathNotFound, std::string(dir));
}

bool IsPlainFileName(std::string_view name) {
  // Listed names are 8.3 names; anything else must not reach a command line,
  // where a blank, a wildcard or a redirection would change what it does.
  return !name.empty() && name.find_first_of(" *?<>|\\/:;,+=\"[]") == std::string_view::npos;
}

std::optional<std::string> BeginCopyOrErase(Zentrel& z, bool group) {
  ZentrelState& s = z.s;
  const PaneEntry& entry = EntryAt(s, s.ActivePane, s.CurIndex);
  std::string name = FileNameOf(entry);
  // A group skips both checks and gets the name of whatever entry is highlighted.
  if (!group && (IsDirectory(entry) || !IsPlainFileName(name))) return std::nullopt;
  z.MouseHide();
  // Saved before any dialog draws, so CancelDialog can restore it from kSavedPage.
  z.screen.CopyPage(kScreenPage, kSavedPage);
  s.SourceDir = ActivePaneRef(s).ListedPath;
  return name;
}

void ProbeDestination(Zentrel& z, ErrorContext context) {
  z.screen.CopyPage(kScreenPage, kScratchPage);
  // The probe writes on the scratch copy while kScreenPage stays shown, so the visible screen is
  // not disturbed.
  z.screen.SetPages(kScratchPage, kScreenPage);
  // Set before the probe so that its error report knows which step to return to.
  z.s.ErrorContext = context;
  z.link.DriveProbe(TrimLeft(z.s.DestinationDir));
}

void ShowOutputPage(Zentrel& z) {
  Screen& sc = z.screen;
  sc.CopyPage(kScreenPage, kScratchPage);
  // Row 3, column 1 is where the first command line is written.
  sc.Locate(3, 1);
  sc.SetPages(kScratchPage, kScreenPage);
  sc.SetColor(7, 0);
  sc.ClearScreen();
  // From here both writing and display use the scratch page.
  sc.SetPages(kScratchPage, kScratchPage);
}

void RunCommandLine(Zentrel& z, const std::string& line) {
  z.screen.WriteLine(line);
  z.link.RunShell(line);
}

void LeaveOutputPage(Zentrel& z) {
  z.screen.CopyPage(kFramePage, kScreenPage);
  z.screen.SetPages(kScreenPage, kScreenPage);
  z.screen.SetColor(3, 0);
}

Next CancelDialog(Zentrel& z) {
  z.MouseHide();
  z.screen.CopyPage(kSavedPage, kScreenPage);
  // Marks are dropped before the redraw so the list is drawn without them.
  EndGroupSelection(z.s);
  z.MouseShow();
  z.s.CurRow = 3;  // makes RedrawHighlight redraw the whole list, marks gone
  return Next::RedrawHighlight;
}

}  // namespace quorv::zentrel
