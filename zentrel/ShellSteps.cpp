/*
 * Dispatches the shell's own steps to their functions: start-up, drawing and listing the panes,
 * the main loop, switching panes, error recovery, closing pop-ups, navigation, entering an entry
 * and toggling the sort. Any other step gets nullopt so another group can take it, and this group
 * has no handler of its own.
 */
#include "zentrel/Commands.h"
#include "zentrel/fileops/ErrorReport.h"
#include "zentrel/shell/MainLoop.h"
#include "zentrel/shell/Steps.h"

namespace quorv::zentrel {

std::optional<Next> ShellStep(Zentrel& z, Next next) {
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
    // Steps such as CopyFile or ShowHelp end up here and are left to their own groups.
    default:
      return std::nullopt;
  }
}

}  // namespace quorv::zentrel
