#include "zentrel/shell/ErrorReport.h"

#include <cstdlib>
#include <optional>

#include "platform/dos/DosError.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/DoubleFrame.h"
#include "zentrel/shell/GroupSelectionState.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {
namespace {

struct Message {
  int number;
  std::string_view text;
  int column;
};

using namespace dos;

constexpr Message kMessages[] = {
    {kOutOfMemory, " Out of memory ", 33},
    {kOutOfStringSpace, " Directories too large ", 29},
    {kDeviceTimeout, " Device timeout ", 33},
    {kDeviceFault, " Device fault ", 34},
    {kOutOfPaper, " Out of paper ", 34},
    {kBadFileNumber, " Bad file name ", 33},
    {kFileNotFound, " File not found ", 33},
    {kDeviceIoError, " Device I/O error ", 32},
    {kFileAlreadyExists, " File already exists ", 30},
    {kDiskFull, " Disk full ", 35},
    {kBadFileName, " Bad file name ", 33},
    {kDeviceUnavailable, " Device unavailable ", 31},
    {kPermissionDenied, " Disk write protected ", 29},
    {kDiskNotReady, " Disk not ready ", 33},
    {kDiskMediaError, " Disk media error ", 32},
    {kRenameAcrossDisks, " Rename across disks ", 30},
    {kPathFileAccess, " Path/File access ", 32},
    {kPathNotFound, " Path not found ", 33},
    {kInvalidName, " Invalid name ", 33},
};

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

// Where a failure that the running probe expects goes on: "file not found"
// there means nothing to list, and the command carries on. Empty when the
// failure is to be shown.
std::optional<Next> ExpectedFailure(ZentrelState& s, int errorNumber) {
  if (s.ProbeActive && errorNumber == kFileNotFound) {
    s.ProbeActive = false;
    s.ErrorContext = ErrorContext::PaneLoad;
    return Next::ShowEmptyPane;
  }
  if (errorNumber == kInputPastEnd) return Next::ShowEmptyPane;  // whatever runs
  if (errorNumber != kFileNotFound) return std::nullopt;
  switch (s.ErrorContext) {
    case ErrorContext::None:
      return std::nullopt;
    case ErrorContext::PaneLoad:
      return Next::ShowEmptyPane;
    case ErrorContext::CopyDestination:
      return Next::CopyAfterProbe;
    case ErrorContext::MoveDestination:
      return Next::MoveAfterProbe;
  }
  return std::nullopt;
}

}  // namespace

std::string_view ErrorMessage(int errorNumber) {
  const Message* m = Find(errorNumber);
  return m ? m->text : std::string_view{};
}

int ErrorMessageColumn(int errorNumber) {
  const Message* m = Find(errorNumber);
  return m ? m->column : 0;
}

Next ReportError(Zentrel& z, int errorNumber) {
  ZentrelState& s = z.s;
  z.link.CloseQuietly();
  if (s.ViewerActive) z.screen.CopyPage(kSavedPage, kScreenPage);
  try {
    z.link.ChangeDirectory(s.InstallDir);
  } catch (const DosError&) {
    // A drive without the install directory must not stop the report.
  }
  if (const std::optional<Next> after = ExpectedFailure(s, errorNumber)) return *after;

  s.ErrorContext = ErrorContext::None;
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
  if (errorNumber == kDiskFull && s.ListingBusy) {
    z.console.Present();  // the box stays on the screen as the program ends
    z.exitCode = 1;
    return Next::Exit;
  }
  s.ListingBusy = false;
  if (errorNumber == kDiskNotReady) s.DiskNotReadySeen = true;
  z.screen.SetColor(2, 0);
  z.console.Sleep(5);
  z.console.FlushKeys();
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.screen.SetPages(kScreenPage, kScreenPage);
  return Next::ErrorRecovery;
}

Next ErrorRecovery(Zentrel& z) {
  ZentrelState& s = z.s;
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.screen.SetPages(kScreenPage, kScreenPage);
  z.handler = Handler::ReportError;
  z.MouseShow();
  // The box ends a group selection: marks kept past it would be applied later
  // to whatever the pane then lists.
  const bool selectionDropped = DropGroupSelection(z);
  if (s.ProbeActive && s.LoadPane) {
    std::string& path = Pane(s, *s.LoadPane).Path;
    // When the pane's default directory itself cannot be listed (its drive has
    // gone), listing it again would fail for ever; the pane shows empty instead.
    const std::string fallback = s.StartDrive + (s.LoadPane == PaneSide::Left ? "\\" : "\\QUORV");
    if (path == fallback) {
      s.ProbeActive = false;
      return Next::ShowEmptyPane;
    }
    path.clear();
    return Next::ListBothPanes;
  }
  if (s.DiskNotReadySeen) {
    ActivePaneRef(s).Path.clear();
    s.LoadPane = s.ActivePane;
    s.LoadOnlyOne = true;
    return Next::ListPane;
  }
  if (selectionDropped) {
    s.CurRow = 3;  // makes RedrawHighlight draw the whole list again, marks gone
    return Next::RedrawHighlight;
  }
  return Next::AfterHighlight;
}

}  // namespace quorv::zentrel
