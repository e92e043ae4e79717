/*
 * Copies the highlighted file to the other pane's directory through an external LCOPY command.
 * LargeFileCopy saves the screen, opens and closes the source so that a failure reaches the error
 * report, then asks yes or no in a popup. After yes, LargeFileCopyCommand builds the command line,
 * which runs on the output page only when the name is a plain file name and the drive is known.
 * The file list is then drawn again from scratch.
 */
#include "zentrel/fileops/LargeFileCopy.h"

#include <array>

#include "zentrel/fileops/OperationScreens.h"
#include "zentrel/shell/AnswerWait.h"
#include "zentrel/shell/CentredText.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/Navigation.h"
#include "zentrel/shell/PaneEntry.h"
#include "zentrel/shell/PathJoin.h"
#include "zentrel/shell/PopupBox.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {

// The drive is read from the first two characters, e.g. "A:\GAME.DAT" and "C:\TMP" give "VORN
// LCOPY }A:\GAME.DAT C:\TMP".
std::string LargeFileCopyCommand(std::string source, std::string_view destination) {
  const std::string drive = source.substr(0, 2);
  std::string mark;
  if (drive == "C:" || drive == "D:" || drive == "E:") {
    mark = "{";
  } else if (drive == "A:" || drive == "B:") {
    mark = "}";
  } else {
    return {};
  }
  // Any dot anywhere in the path counts, a dot in a directory name included; "C:\README" becomes
  // "C:\README.".
  if (source.find('.') == std::string::npos) source += '.';
  return "VORN LCOPY " + mark + source + " " + std::string(destination);
}

Next LargeFileCopy(Zentrel& z) {
  ZentrelState& s = z.s;
  Screen& sc = z.screen;
  const PaneEntry entry = EntryAt(s, s.ActivePane, s.CurIndex);
  // Directories are ignored without any screen change.
  if (IsDirectory(entry)) return Next::MainLoop;

  z.MouseHide();
  // The pane screen is kept so the popup can later be removed.
  sc.CopyPage(kScreenPage, kSavedPage);
  const std::string name = FileNameOf(entry);
  const std::string source = JoinPath(TrimLeft(ActivePaneRef(s).ListedPath), name);
  const std::string destination = TrimRight(Pane(s, Other(s.ActivePane)).ListedPath);
  const std::string secondLine = "To " + destination;

  z.handler = Handler::ReportError;
  z.link.OpenInput(source);
  z.link.Close();

  sc.CopyPage(kScreenPage, kScratchPage);
  sc.SetPages(kScratchPage, kScreenPage);
  sc.SetColor(3, 0);
  sc.Locate(3, 1);
  sc.SetPages(kScreenPage, kScreenPage);

  DialogBox(z);
  z.WriteAt(11, 28, "LCOPY file?", s.PromptColor, 9);
  z.WriteAt(11, 45, "Yes or No", s.PromptColor, 9);
  sc.WriteLine();
  z.WriteAt(11, 45, "Y", s.AccentColor, 9);
  z.WriteAt(11, 52, "N", s.AccentColor, 9);
  sc.SetColor(s.PromptColor, 9);
  WriteCentred(z, 13, source);
  WriteCentred(z, 15, secondLine);
  z.MouseShow(2);

  static constexpr std::array<DialogChoice, 2> kChoices{{
      {"Yy", 11, 45, 47, Answer::Yes},
      {"Nn\x1b", 11, 52, 53, Answer::No},
  }};
  // No or Esc closes the popup and runs nothing.
  if (AwaitAnswer(z, kChoices) == Answer::No) return Next::ClosePopup;

  z.MouseHide();
  // Listed names are 8.3 names; anything else must not reach a command line.
  const std::string command =
      IsPlainFileName(name) ? LargeFileCopyCommand(source, destination) : std::string();
  ShowOutputPage(z);
  // A refused name or drive still shows the output page and pauses, with no command run.
  if (!command.empty()) z.link.RunShell(command);
  z.console.Sleep(2);
  LeaveOutputPage(z);
  return Next::FullRefresh;
}

}  // namespace quorv::zentrel
