#include "zentrel/fileops/RemoveDirectory.h"

#include "platform/Console.h"
#include "platform/InputEvent.h"
#include "zentrel/shell/AnswerWait.h"
#include "zentrel/shell/CentredText.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/ErrorReport.h"
#include "zentrel/shell/Navigation.h"
#include "zentrel/shell/PaneListing.h"
#include "zentrel/shell/PathJoin.h"
#include "zentrel/shell/PopupBox.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {
namespace {

// Makes \QUORV the current directory of the current drive; a drive without it
// stays where it is.
void MakeInstallDirCurrent(Zentrel& z) {
  try {
    z.link.ChangeDirectory(z.s.InstallDir);
  } catch (const DosError&) {
    // A drive without the install directory keeps its current directory.
  }
}

// Y or N (either case) or Esc, or either button on Yes (three columns) or No
// (two columns) on one row.
Reply WaitForYesOrNo(Zentrel& z, int row, int yesColumn, int noColumn) {
  const DialogChoice choices[] = {
      {"Yy", row, yesColumn, yesColumn + 2, Answer::Yes},
      {"Nn\x1b", row, noColumn, noColumn + 1, Answer::No},
  };
  return AwaitReply(z, choices);
}

// True when path names a link; a handler must not throw, so a path that
// cannot be found at all counts as none.
bool IsLink(Zentrel& z, const std::string& path) {
  try {
    return z.link.dos().Resolve(path).isLink;
  } catch (const DosError&) {
    return false;
  }
}

Next Cancel(Zentrel& z, Reply reply) {
  if (reply.byMouse) MakeInstallDirCurrent(z);
  return Next::ClosePopup;
}

// The dialog for a directory that could not be removed: the box with a beep,
// the target on row 11.
void OpenWarning(Zentrel& z) {
  z.screen.CopyPage(kSavedPage, kScreenPage);
  DialogBox(z);
  z.screen.SetColor(z.s.PromptColor, 9);
  z.console.Beep();
}

}  // namespace

Next RemoveDirectory(Zentrel& z) {
  ZentrelState& s = z.s;
  z.link.ChangeDirectory("\\");
  z.screen.CopyPage(kScreenPage, kSavedPage);
  const PaneEntry entry = EntryAt(s, s.ActivePane, s.CurIndex);
  if (!IsDirectory(entry) || IsParentEntry(entry)) return Next::MainLoop;
  z.MouseHide();
  s.RemoveTarget = TrimLeft(JoinPath(ActivePaneRef(s).ListedPath, DirectoryNameOf(entry)));
  // The install directory (\QUORV of every root) holds the suite itself: it is
  // refused at once, with the box a rename of it gets, before any offer to
  // erase its files could be made.
  z.handler = Handler::ReportError;
  if (z.link.dos().IsInstallDirectory(s.RemoveTarget))
    throw DosError(dos::kPathFileAccess, s.RemoveTarget + " is the install directory");
  return Next::AskRemoveDirectory;
}

Next AskRemoveDirectory(Zentrel& z) {
  ZentrelState& s = z.s;
  z.handler = Handler::ReportError;
  DialogBox(z);
  z.screen.SetColor(s.PromptColor, 9);
  z.screen.Locate(14, 26);
  z.screen.WriteLine("Remove directory?   Yes or No");
  z.WriteAt(14, 46, "Y", s.AccentColor, 9);
  z.WriteAt(14, 53, "N", s.AccentColor, 9);
  z.screen.SetColor(s.PromptColor, 9);
  WriteCentred(z, 12, s.RemoveTarget);
  z.MouseShow(2);
  const Reply reply = WaitForYesOrNo(z, 14, 46, 53);
  if (reply.answer != Answer::Yes) return Cancel(z, reply);

  z.MouseHide();
  z.handler = Handler::RemoveDirectoryFailed;
  // A directory that is the current one of its drive cannot go; the other
  // drives keep theirs at the root too, as the current drive now does.
  if (s.RemoveTarget.size() >= 2 && s.RemoveTarget[1] == ':')
    z.link.ChangeDirectory(s.RemoveTarget.substr(0, 2) + "\\");
  z.link.dos().RemoveDirectory(s.RemoveTarget);
  z.handler = Handler::ReportError;
  s.TreeBuilt = false;
  z.screen.CopyPage(kFramePage, kScreenPage);
  z.screen.SetPages(kScreenPage, kScreenPage);
  z.screen.SetColor(3, 0);
  if (s.LeftPath == s.RemoveTarget) s.LeftPath = s.StartDrive + "\\";
  if (s.RightPath == s.RemoveTarget) s.RightPath = s.StartDrive + "\\";
  return Next::FullRefresh;
}

Next RemoveDirectoryFailed(Zentrel& z, int errorNumber) {
  // What follows runs under the common error report, so that a failure of the
  // probe or the dialogs cannot come back here.
  z.handler = Handler::ReportError;
  if (errorNumber == dos::kBadFileName) {
    MakeInstallDirCurrent(z);
    return Next::ClosePopup;
  }
  // A directory link that could not go is reported: its files are another
  // directory's and are never offered for erasing.
  if (IsLink(z, z.s.RemoveTarget)) return ReportError(z, errorNumber);
  if (errorNumber == dos::kPathFileAccess) return Next::RemoveDirectoryNotEmpty;
  return Next::OfferToEraseFiles;
}

Next RemoveDirectoryNotEmpty(Zentrel& z) {
  ZentrelState& s = z.s;
  if (ProbeSubdirectories(z, Trim(s.RemoveTarget)) == 0) return Next::OfferToEraseFiles;
  OpenWarning(z);
  z.screen.Locate(13, 29);
  z.screen.Write("Did not remove directory");
  z.screen.Locate(15, 30);
  z.screen.Write("Contains subdirectory!");
  WriteCentred(z, 11, s.RemoveTarget);
  ShortPause(z, 5);
  MakeInstallDirCurrent(z);
  return Next::ClosePopup;
}

Next OfferToEraseFiles(Zentrel& z) {
  ZentrelState& s = z.s;
  OpenWarning(z);
  z.screen.Locate(15, 29);
  z.screen.WriteLine("Erase files?   Yes or No");
  z.WriteAt(15, 44, "Y", s.AccentColor, 9);
  z.WriteAt(15, 51, "N", s.AccentColor, 9);
  z.screen.SetColor(s.PromptColor, 9);
  z.screen.Locate(13, 24);
  z.screen.Write(" Caution directory is not empty ! ");
  WriteCentred(z, 11, s.RemoveTarget);
  z.MouseShow(2);
  const Reply reply = WaitForYesOrNo(z, 15, 44, 51);
  if (reply.answer != Answer::Yes) return Cancel(z, reply);

  z.handler = Handler::ReportError;
  z.screen.ShowCursor(false);
  z.MouseHide();
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.MouseShow(2);
  // Hidden files too (dot files): the directory could never go without them.
  z.link.dos().Delete(JoinPath(s.RemoveTarget, "*.*"), dos::kAttrHidden | dos::kAttrSystem);
  return Next::AskRemoveDirectory;
}

}  // namespace quorv::zentrel
