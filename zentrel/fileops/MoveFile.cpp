// Move: COPY into the other pane's directory, then ERASE of the source, but
// only when the destination holds a complete copy.
#include <array>
#include <cstdlib>
#include <optional>

#include "zentrel/fileops/MoveFile.h"
#include "zentrel/fileops/OperationScreens.h"
#include "zentrel/shell/AnswerWait.h"
#include "zentrel/shell/CentredText.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/Navigation.h"
#include "zentrel/shell/PathJoin.h"
#include "zentrel/shell/PopupBox.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {
namespace {

constexpr std::array kMoveChoices = {
    DialogChoice{"Yy", 11, 45, 47, Answer::Yes},
    DialogChoice{"Nn\x1b", 11, 52, 53, Answer::No},
};

constexpr std::string_view kCopiedMessage = "File(s) copied";

void DrawMoveDialog(Zentrel& z) {
  const ZentrelState& s = z.s;
  DialogBox(z);
  z.WriteAt(11, 28, "Move file?", s.PromptColor, 9);
  z.screen.Locate(11, 45);
  z.screen.WriteLine("Yes or No");
  z.WriteAt(11, 45, "Y", s.AccentColor, 9);
  z.WriteAt(11, 52, "N", s.AccentColor, 9);
  z.screen.SetColor(s.PromptColor, 9);
  WriteCentred(z, 13, s.SourcePath);
  WriteCentred(z, 15, "To " + s.DestinationDir);
}

// The count of the interpreter's last "n File(s) copied" line on the active
// page: how many files the COPY just run says it copied (none when it says nothing).
int CopiedCountShown(const Screen& screen) {
  const Page& page = screen.page(screen.ActivePage());
  for (int row = kRows; row >= 1; --row) {
    std::string text;
    for (int column = 1; column <= kColumns; ++column)
      text += static_cast<char>(page.at(row, column).ch);
    const std::size_t at = text.find(kCopiedMessage);
    if (at != std::string::npos) return std::atoi(text.substr(0, at).c_str());
  }
  return 0;
}

// Size of a file as the directory reports it, hidden and system files included.
std::optional<std::uint64_t> ListedSize(Zentrel& z, const std::string& path) {
  const auto found = z.link.dos().Find(path, dos::kAttrHidden | dos::kAttrSystem);
  if (found.size() != 1) return std::nullopt;
  return found.front().size;
}

// Why the source must stay, or "" when the destination holds a complete copy
// of it. The destination is open on FileNo.
std::string KeepSourceReason(Zentrel& z) {
  const ZentrelState& s = z.s;
  dos::Dos& dos = z.link.dos();
  if (dos.Resolve(s.SourcePath).dosPath == dos.Resolve(s.DestinationPath).dosPath)
    return "Nothing erased: source and destination are the same file";
  const std::optional<std::uint64_t> sourceSize = ListedSize(z, s.SourcePath);
  const bool complete = CopiedCountShown(z.screen) == 1 && sourceSize &&
                        static_cast<std::uint64_t>(z.link.Length()) == *sourceSize;
  return complete ? "" : "Nothing erased: the copy is not complete";
}

}  // namespace

Next MoveFile(Zentrel& z) {
  ZentrelState& s = z.s;
  const PaneEntry& entry = EntryAt(s, s.ActivePane, s.CurIndex);
  const std::string name = Trim(FileNameOf(entry));
  if (IsDirectory(entry) || !IsPlainFileName(name)) return Next::MainLoop;

  z.MouseHide();
  z.screen.CopyPage(kScreenPage, kSavedPage);
  s.SourceDir = ActivePaneRef(s).ListedPath;
  s.SourcePath = JoinPath(TrimLeft(s.SourceDir), name);
  s.DestinationDir = TrimRight(Pane(s, Other(s.ActivePane)).ListedPath);
  s.DestinationPath = JoinPath(TrimLeft(s.DestinationDir), name);
  z.handler = Handler::ReportError;

  z.link.OpenInput(s.SourcePath);
  z.link.Close();
  // A source that ERASE would refuse (read-only, or reached through a
  // directory link) is refused before the copy, which would stay as a duplicate.
  z.link.dos().CheckErasable(s.SourcePath);
  ProbeDestination(z, ErrorContext::MoveDestination);
  return Next::MoveAfterProbe;
}

Next MoveAfterProbe(Zentrel& z) {
  ZentrelState& s = z.s;
  s.ErrorContext = ErrorContext::None;
  RequireDirectory(z, s.DestinationDir);
  z.screen.SetColor(3, 0);
  z.screen.Locate(3, 1);
  z.screen.SetPages(kScreenPage, kScreenPage);

  DrawMoveDialog(z);
  z.MouseShow(2);
  if (AwaitAnswer(z, kMoveChoices) == Answer::No) return Next::ClosePopup;

  z.MouseHide();
  // The copy keeps the source's host name, which the destination may list
  // under another DOS name (an alias there, or none where it is one here).
  dos::Dos& dos = z.link.dos();
  const dos::ResolvedPath source = dos.Resolve(s.SourcePath);
  const std::string sourceName = source.dosPath.substr(source.dosPath.rfind('\\') + 1);
  const std::string copyHostName =
      dos.TargetInDirectory(TrimLeft(s.DestinationDir), source.host.filename().string(), sourceName)
          .filename()
          .string();
  ShowOutputPage(z);
  RunCommandLine(z, "COPY " + s.SourcePath + " " + TrimLeft(s.DestinationDir));
  z.handler = Handler::ReportError;
  // A report that follows is drawn over the pane screen.
  z.screen.CopyPage(kSavedPage, kScreenPage);

  // No file there: reported, the source stays.
  s.DestinationPath = JoinPath(TrimLeft(s.DestinationDir),
                               dos.ListedName(TrimLeft(s.DestinationDir), copyHostName));
  z.link.OpenInput(s.DestinationPath);
  const std::string keep = KeepSourceReason(z);
  z.link.Close();
  z.screen.WriteLine();
  if (keep.empty()) {
    RunCommandLine(z, "ERASE " + s.SourcePath);
  } else {
    z.screen.WriteLine(keep);
  }
  z.console.Sleep(4);
  LeaveOutputPage(z);
  return Next::FullRefresh;
}

}  // namespace quorv::zentrel
