/*
 * Shows a dialog offering the text or binary view of the highlighted entry and maps a key or click
 * to the next step. PrepareViewScreen blanks the screen, sets ViewerActive and records the viewed
 * file's path. LeaveViewer copies the page back, resets pages, color and print window, and returns
 * to AfterHighlight.
 */
#include "zentrel/viewer/ViewFile.h"

#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/KeyOrClick.h"
#include "zentrel/shell/Navigation.h"
#include "zentrel/shell/PaneEntry.h"
#include "zentrel/shell/PathJoin.h"
#include "zentrel/shell/PopupBox.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {

Next ViewFile(Zentrel& z) {
  ZentrelState& s = z.s;
  z.handler = Handler::ReportError;
  const PaneEntry entry = EntryAt(s, s.ActivePane, s.CurIndex);
  // A directory skips the dialog and goes straight back to the main loop.
  if (IsDirectory(entry)) return Next::MainLoop;

  DialogBox(z);
  z.WriteAt(11, 39, "VIEW", s.PromptColor, 9);
  z.WriteAt(13, 30, "Text - ASCII characters", s.PromptColor, 9);
  z.WriteAt(15, 24, "Binary - control characters removed", s.PromptColor, 9);
  // Rewriting the first letters in AccentColor over the full labels marks T and B as the keys.
  z.WriteAt(13, 30, "T", s.AccentColor, 9);
  z.WriteAt(15, 24, "B", s.AccentColor, 9);
  z.screen.SetColor(s.PromptColor, 9);
  z.MouseShow();

  // A button held inside the frame is polled again soon.
  constexpr double kHeldButtonPoll = 0.05;
  return AwaitKeyOrClick(
      z,
      [](const KeyOrClick& input) -> std::optional<Next> {
        const std::string& key = input.key;
        if (key == "B" || key == "b") return Next::ViewBinary;
        if (key == "T" || key == "t") return Next::ViewText;
        if (key == "\x1b") return Next::ClosePopup;
        // Input that is neither a matching key nor a click returns nullopt, so the wait goes on.
        if (!input.IsClick()) return std::nullopt;
        const int row = input.row;
        const int column = input.column;
        // The ranges span each label: 35 characters from column 24 end at 58, and 23 from column
        // 30 end at 52.
        if (row == 15 && column >= 24 && column <= 58) return Next::ViewBinary;
        if (row == 13 && column >= 30 && column <= 52) return Next::ViewText;
        // A click outside the frame leaves the viewer; a click inside it, off both labels, is
        // ignored.
        if (row < 9 || row > 17 || column < 14 || column > 67) return Next::LeaveViewer;
        return std::nullopt;
      },
      kHeldButtonPoll);
}

// The screen both views start from: blank, the whole screen the print window,
// and the path of the file they show.
void PrepareViewScreen(Zentrel& z) {
  ZentrelState& s = z.s;
  ShortPause(z, 0.3);
  z.MouseHide();
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.screen.SetColor(7, 0);
  z.screen.ClearScreen();
  z.screen.SetPrintWindow(1, 25);
  s.ViewerActive = true;
  const PaneRef pane = ActivePaneRef(s);
  s.ViewPath =
      TrimLeft(JoinPath(pane.ListedPath, FileNameOf(EntryAt(s, s.ActivePane, s.CurIndex))));
}

Next LeaveViewer(Zentrel& z) {
  z.MouseHide();
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.screen.SetPages(kScreenPage, kScreenPage);
  z.screen.SetColor(3, 0);
  z.screen.SetPrintWindow(1, 25);
  ShortPause(z, 0.5);
  return Next::AfterHighlight;
}

}  // namespace quorv::zentrel
