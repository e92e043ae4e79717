// Erase and group erase: one ERASE command line per file, never a wildcard.
#include <array>

#include "zentrel/fileops/EraseFile.h"
#include "zentrel/fileops/OperationScreens.h"
#include "zentrel/shell/AnswerWait.h"
#include "zentrel/shell/CentredText.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/GroupSelectionState.h"
#include "zentrel/shell/NumberItem.h"
#include "zentrel/shell/PathJoin.h"
#include "zentrel/shell/PopupBox.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {
namespace {

// Row 12 matches the Yes or No text that DrawEraseDialog writes; N and Esc both cancel.
constexpr std::array kEraseChoices = {
    DialogChoice{"Yy", 12, 45, 47, Answer::Yes},
    DialogChoice{"Nn\x1b", 12, 52, 53, Answer::No},
};

void DrawEraseDialog(Zentrel& z, bool group, const std::string& fullPath) {
  const ZentrelState& s = z.s;
  DialogBox(z);
  z.WriteAt(12, 26, group ? "Erase" + NumberItem(s.MarkCount) + "files?" : "Erase file?",
            s.PromptColor, 9);
  z.screen.Locate(12, 45);
  z.screen.WriteLine("Yes or No");
  z.WriteAt(12, 45, "Y", s.AccentColor, 9);
  z.WriteAt(12, 52, "N", s.AccentColor, 9);
  z.screen.SetColor(s.PromptColor, 9);
  WriteCentred(z, 14, group ? "From " + s.SourceDir : fullPath);
}

}  // namespace

// Unlike copy, erase has no destination probe and no All choice; the dialog follows straight after
// the source check.
Next EraseFile(Zentrel& z) {
  ZentrelState& s = z.s;
  const bool group = s.GroupMode == GroupMode::Erase;
  const std::optional<std::string> name = BeginCopyOrErase(z, group);
  if (!name) return Next::MainLoop;
  const std::string fullPath = JoinPath(TrimLeft(s.SourceDir), *name);
  z.handler = Handler::ReportError;
  // A single file is opened and closed so that a file that cannot be opened is reported before the
  // question.
  if (!group) {
    z.link.OpenInput(fullPath);
    z.link.Close();
  }

  DrawEraseDialog(z, group, fullPath);
  z.MouseShow(2);
  // N or Esc closes the dialog and erases nothing.
  if (AwaitAnswer(z, kEraseChoices) == Answer::No) return CancelDialog(z);

  z.MouseHide();
  ShowOutputPage(z);
  if (group) {
    for (int i = 1; i <= s.MarkCount; ++i) {
      const std::string marked = FileNameOf(s.Marks[static_cast<std::size_t>(i)]);
      // Names that are not plain file names are skipped, so only listed file names reach an ERASE
      // line.
      if (IsPlainFileName(marked))
        RunCommandLine(z, "ERASE " + JoinPath(TrimLeft(s.SourceDir), marked));
    }
    // A group waits 4 and a single file 3 before the panes return.
    z.console.Sleep(4);
  } else {
    RunCommandLine(z, "ERASE " + fullPath);
    z.console.Sleep(3);
  }
  LeaveOutputPage(z);
  // Clears the group selection after its files are erased, so no marks carry over.
  if (group) EndGroupSelection(s);
  return Next::FullRefresh;
}

}  // namespace quorv::zentrel
