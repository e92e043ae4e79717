/*
 * Runs the file manager as a loop of steps: each step function works on the shared Zentrel and
 * returns the Next step to run. Run starts at StartUp and calls RunOne until Exit comes back.
 * RunOne calls Step, and a DosError or an out-of-memory failure thrown inside it goes to
 * HandleError. HandleError picks the recovery by z.handler, the handler the steps left in force,
 * and returns the step to go on with. A step must therefore set z.handler before any call that may
 * fail.
 */
#include "zentrel/Program.h"

#include <new>

#include "platform/dos/DosError.h"
#include "zentrel/fileops/CopyFile.h"
#include "zentrel/fileops/EraseFile.h"
#include "zentrel/fileops/GroupSelection.h"
#include "zentrel/fileops/LargeFileCopy.h"
#include "zentrel/fileops/MakeDirectory.h"
#include "zentrel/fileops/MoveFile.h"
#include "zentrel/fileops/RemoveDirectory.h"
#include "zentrel/fileops/Rename.h"
#include "zentrel/info/DirectoryTree.h"
#include "zentrel/info/DiskSpace.h"
#include "zentrel/info/FileAttributes.h"
#include "zentrel/info/SystemInfo.h"
#include "zentrel/shell/DosShell.h"
#include "zentrel/shell/DriveChooser.h"
#include "zentrel/shell/ErrorReport.h"
#include "zentrel/shell/ExitMenu.h"
#include "zentrel/shell/Help.h"
#include "zentrel/shell/MainLoop.h"
#include "zentrel/shell/Navigation.h"
#include "zentrel/shell/PaneListing.h"
#include "zentrel/shell/PopupBox.h"
#include "zentrel/shell/RunSelected.h"
#include "zentrel/shell/SortOption.h"
#include "zentrel/shell/StartUp.h"
#include "zentrel/viewer/BinaryView.h"
#include "zentrel/viewer/PrintFile.h"
#include "zentrel/viewer/TextView.h"
#include "zentrel/viewer/ViewFile.h"

namespace quorv::zentrel {

// One case per step and no default: a step added to Next without a case here
// is named by the compiler (-Wswitch).
Next Step(Zentrel& z, Next next) {
  // Each step returns its successor, so the flow of control lives in the step functions and this
  // switch only dispatches.
  switch (next) {
    case Next::StartUp:
      return StartUp(z);
    case Next::StartUpAtAttribCheck:
      return StartUpAtAttribCheck(z);
    case Next::DrawMainFrame:
      return DrawMainFrame(z);
    case Next::FullRefresh:
      return FullRefresh(z);
    case Next::ListBothPanes:
      return ListBothPanes(z);
    case Next::ListPane:
      return ListPane(z);
    case Next::ShowEmptyPane:
      return ShowEmptyPane(z);
    case Next::RedrawHighlight:
      return RedrawHighlight(z);
    case Next::AfterHighlight:
      return AfterHighlight(z);
    case Next::MainLoop:
      return MainLoop(z);
    case Next::SwitchPane:
      return SwitchPane(z);
    case Next::ErrorRecovery:
      return ErrorRecovery(z);
    case Next::ClosePopup:
      return ClosePopup(z);
    case Next::CopyAfterProbe:
      return CopyAfterProbe(z);
    case Next::MoveAfterProbe:
      return MoveAfterProbe(z);
    case Next::PageDown:
      return PageDown(z);
    case Next::PageUp:
      return PageUp(z);
    case Next::NextEntry:
      return NextEntry(z);
    case Next::PreviousEntry:
      return PreviousEntry(z);
    case Next::ToLeftPane:
      return ToLeftPane(z);
    case Next::ToRightPane:
      return ToRightPane(z);
    case Next::LastEntry:
      return LastEntry(z);
    case Next::FirstEntry:
      return FirstEntry(z);
    case Next::ShowHelp:
      return ShowHelp(z);
    case Next::CopyFile:
      return CopyFile(z);
    case Next::RenameEntry:
      return RenameEntry(z);
    case Next::MoveFile:
      return MoveFile(z);
    case Next::EraseFile:
      return EraseFile(z);
    case Next::ChooseDrive:
      return ChooseDrive(z);
    case Next::MakeDirectory:
      return MakeDirectory(z);
    case Next::RemoveDirectory:
      return RemoveDirectory(z);
    case Next::DosShell:
      return DosShell(z);
    case Next::ToggleSort:
      return ToggleSort(z);
    case Next::ExitMenu:
      return ExitMenu(z);
    case Next::EnterEntry:
      return EnterEntry(z);
    case Next::DirectoryTree:
      return DirectoryTree(z);
    case Next::ViewFile:
      return ViewFile(z);
    case Next::LargeFileCopy:
      return LargeFileCopy(z);
    case Next::SystemInfo:
      return SystemInfo(z);
    case Next::StartGroupSelection:
      return StartGroupSelection(z);
    case Next::FileAttributes:
      return FileAttributes(z);
    case Next::DiskSpace:
      return DiskSpace(z);
    case Next::ToggleMark:
      return ToggleMark(z);
    case Next::FinishGroupSelection:
      return FinishGroupSelection(z);
    case Next::ProbeChosenDrive:
      return ProbeChosenDrive(z);
    case Next::ProbeChosenDriveAgain:
      return ProbeChosenDriveAgain(z);
    case Next::ListChosenDrive:
      return ListChosenDrive(z);
    case Next::AskRemoveDirectory:
      return AskRemoveDirectory(z);
    case Next::RemoveDirectoryNotEmpty:
      return RemoveDirectoryNotEmpty(z);
    case Next::OfferToEraseFiles:
      return OfferToEraseFiles(z);
    case Next::ViewText:
      return ViewText(z);
    case Next::ViewBinary:
      return ViewBinary(z);
    case Next::TextViewEnd:
      return TextViewEnd(z);
    case Next::BinaryViewEnd:
      return BinaryViewEnd(z);
    case Next::LeaveViewer:
      return LeaveViewer(z);
    case Next::PrintFile:
      return PrintFile(z);
    case Next::DiskSpaceClose:
      return DiskSpaceClose(z);
    case Next::SystemInfoClose:
      return SystemInfoClose(z);
    case Next::RunSelected:
      return RunSelected(z);
    // Exit has no step to run; it, and any value outside the enumerators, ends the run.
    case Next::Exit:
      break;
  }
  return Next::Exit;
}

// One case per handler, again without a default. Copy, move and erase keep the
// common error report in force throughout.
Next HandleError(Zentrel& z, int errorNumber) {
  // Dispatch is on the handler in force, not on the error number, which only some handlers read.
  switch (z.handler) {
    case Handler::ReportError:
      return ReportError(z, errorNumber);
    case Handler::DriveChooserProbe:
      return DriveChooserProbeFailed(z, errorNumber);
    case Handler::RemoveDirectoryFailed:
      return RemoveDirectoryFailed(z, errorNumber);
    case Handler::DirectoryTreeFailed:
      return DirectoryTreeFailed(z, errorNumber);
    case Handler::ViewerRead:
      // A failed read in the viewer ends whichever view is open, text or binary, chosen by the
      // recorded view kind.
      return z.s.ViewKind == ViewKind::Text ? Next::TextViewEnd : Next::BinaryViewEnd;
    case Handler::PrinterError:
      return PrinterError(z, errorNumber);
    // The report screens simply close on a failure, whatever the error number.
    case Handler::DiskSpaceReport:
      return Next::DiskSpaceClose;
    case Handler::SystemInfoReport:
      return Next::SystemInfoClose;
    // A program of the suite that does not start sends the file manager
    // through its start-up again; a batch runner that does not start ends it.
    case Handler::HandOverRestart:
      return RestartAfterHandOver(z);
    case Handler::RunSelectedFatal:
      return RunSelectedFailed(z);
  }
  // A handler value outside the named cases falls back to the common error report.
  return ReportError(z, errorNumber);
}

Next RunOne(Zentrel& z, Next next) {
  // Only DosError and std::bad_alloc are caught here; any other exception leaves Run.
  try {
    return Step(z, next);
  } catch (const DosError& e) {
    return HandleError(z, e.number);
  } catch (const std::bad_alloc&) {
    // Running out of memory goes through the same handler path as a DOS error, with the number
    // kOutOfMemory.
    return HandleError(z, dos::kOutOfMemory);
  }
}

int Run(Zentrel& z) {
  // The loop ends only when a step or a handler returns Exit.
  for (Next next = Next::StartUp; next != Next::Exit;) next = RunOne(z, next);
  // Presenting after the loop shows the last screen the steps drew before the exit status is
  // returned.
  z.console.Present();
  return z.exitCode;
}

}  // namespace quorv::zentrel
