#include "zentrel/Program.h"

#include <new>

#include "platform/dos/DosError.h"
#include "zentrel/fileops/ErrorReport.h"
#include "zentrel/shell/MainLoop.h"
#include "zentrel/shell/Steps.h"

namespace quorv::zentrel {

Next Step(Zentrel& z, Next next) {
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
    case Next::EnterEntry:
      return EnterEntry(z);
    case Next::ToggleSort:
      return ToggleSort(z);

    // Commands still to come do nothing yet.
    case Next::ShowHelp:
    case Next::CopyFile:
    case Next::RenameEntry:
    case Next::MoveFile:
    case Next::EraseFile:
    case Next::ChooseDrive:
    case Next::MakeDirectory:
    case Next::RemoveDirectory:
    case Next::DosShell:
    case Next::ExitMenu:
    case Next::DirectoryTree:
    case Next::ViewFile:
    case Next::LargeFileCopy:
    case Next::SystemInfo:
    case Next::FileAttributes:
    case Next::DiskSpace:
      return Next::MainLoop;
    case Next::StartGroupSelection:
    case Next::ToggleMark:
    case Next::FinishGroupSelection:
      z.s.GroupMode = 0;
      return Next::MainLoop;
    case Next::CopyAfterProbe:
    case Next::MoveAfterProbe:
      return Next::AfterHighlight;
    case Next::Exit:
      return Next::Exit;
  }
  return Next::Exit;
}

Next HandleError(Zentrel& z, int errorNumber) {
  switch (z.handler) {
    case Handler::ReportError:
      return ReportError(z, errorNumber);
  }
  return ReportError(z, errorNumber);
}

int Run(Zentrel& z) {
  for (Next next = Next::StartUp; next != Next::Exit;) {
    try {
      next = Step(z, next);
    } catch (const DosError& e) {
      next = HandleError(z, e.number);
    } catch (const std::bad_alloc&) {
      next = HandleError(z, dos::kOutOfMemory);
    }
  }
  z.console.Present();
  return z.exitCode;
}

}  // namespace quorv::zentrel
