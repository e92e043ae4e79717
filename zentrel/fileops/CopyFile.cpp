// Copy and group copy: one COPY command line per file, run by the interpreter.
#include <array>

#include "zentrel/fileops/CopyFile.h"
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

// Each choice names its keys, row 11 and the columns written for File, All and Esc below; F or Y
// copies the file, A copies all, and E, N or Esc cancels.
constexpr std::array kSingleFileChoices = {
    DialogChoice{"FfYy", 11, 39, 42, Answer::Yes},
    DialogChoice{"Aa", 11, 46, 48, Answer::All},
    DialogChoice{"EeNn\x1b", 11, 52, 54, Answer::No},
};
constexpr std::array kGroupChoices = {
    DialogChoice{"Yy", 11, 45, 47, Answer::Yes},
    DialogChoice{"Nn\x1b", 11, 52, 53, Answer::No},
};

// A group copy shows the mark count and the source directory; a single copy shows SourcePath,
// which still names one file here, since All is only chosen afterwards.
void DrawCopyDialog(Zentrel& z, bool group) {
  const ZentrelState& s = z.s;
  const int prompt = s.PromptColor;
  const int accent = s.AccentColor;
  DialogBox(z);
  if (group) {
    z.WriteAt(11, 27, "Copy" + NumberItem(s.MarkCount) + "files?", prompt, 9);
    z.WriteAt(11, 45, "Yes or No", prompt, 9);
    z.WriteAt(11, 45, "Y", accent, 9);
    z.WriteAt(11, 52, "N", accent, 9);
  } else {
    z.WriteAt(11, 28, "COPY ?", prompt, 9);
    z.WriteAt(11, 39, "File - All - Esc", prompt, 9);
    z.WriteAt(11, 39, "F", accent, 9);
    z.WriteAt(11, 46, "A", accent, 9);
    z.WriteAt(11, 52, "E", accent, 9);
  }
  z.screen.SetColor(prompt, 9);
  WriteCentred(z, 13, group ? "From " + s.SourceDir : s.SourcePath);
  WriteCentred(z, 15, "To " + s.DestinationDir);
}

std::string CopyLine(const std::string& source, const std::string& destination) {
  return "COPY " + source + " " + destination;
}

}  // namespace

// BeginCopyOrErase gives the file name, or no value to return to the main loop; the handler is set
// before any disk access so failures reach ReportError.
Next CopyFile(Zentrel& z) {
  ZentrelState& s = z.s;
  const bool group = s.GroupMode == GroupMode::Copy;
  const std::optional<std::string> name = BeginCopyOrErase(z, group);
  if (!name) return Next::MainLoop;
  s.SourcePath = JoinPath(TrimLeft(s.SourceDir), *name);
  s.DestinationDir = TrimRight(Pane(s, Other(s.ActivePane)).ListedPath);
  z.handler = Handler::ReportError;

  // Opening and closing a single source reports a source that cannot be opened before the dialog;
  // a group copy skips this.
  if (!group) {
    z.link.OpenInput(s.SourcePath);
    z.link.Close();
  }
  // A not-found during this probe goes through ReportError back to CopyAfterProbe, so a missing
  // destination does not stop the copy.
  ProbeDestination(z, ErrorContext::CopyDestination);
  return Next::CopyAfterProbe;
}

Next CopyAfterProbe(Zentrel& z) {
  ZentrelState& s = z.s;
  const bool group = s.GroupMode == GroupMode::Copy;
  // Cleared so that a not-found after the probe draws the normal error box.
  s.ErrorContext = ErrorContext::None;
  RequireDirectory(z, s.DestinationDir);
  z.screen.SetColor(3, 0);
  z.screen.Locate(3, 1);
  z.screen.SetPages(kScreenPage, kScreenPage);

  DrawCopyDialog(z, group);
  z.MouseShow(2);
  const Answer answer = group ? AwaitAnswer(z, kGroupChoices) : AwaitAnswer(z, kSingleFileChoices);
  if (answer == Answer::No) return CancelDialog(z);
  // All replaces the file with "*.*" in the source directory, so the one COPY line copies every
  // file there.
  if (answer == Answer::All) s.SourcePath = JoinPath(TrimLeft(s.SourceDir), "*.*");

  z.MouseHide();
  ShowOutputPage(z);
  const std::string destination = TrimLeft(s.DestinationDir);
  if (group) {
    // FinishGroupSelection has packed the marks into 1..MarkCount, in pane order.
    for (int i = 1; i <= s.MarkCount; ++i) {
      const std::string name = FileNameOf(s.Marks[static_cast<std::size_t>(i)]);
      // A marked name that is not a plain file name is skipped and no COPY line is run for it.
      if (IsPlainFileName(name))
        RunCommandLine(z, CopyLine(JoinPath(TrimLeft(s.SourceDir), name), destination));
    }
  } else {
    RunCommandLine(z, CopyLine(s.SourcePath, destination));
  }
  // The interpreter's output stays in view for a moment before the panes return.
  z.console.Sleep(4);
  LeaveOutputPage(z);
  // The group selection ends only after all of its lines have run.
  if (group) EndGroupSelection(s);
  return Next::FullRefresh;
}

}  // namespace quorv::zentrel
