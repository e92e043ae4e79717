#include "zentrel/fileops/Rename.h"

#include "zentrel/fileops/NameDialog.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/Navigation.h"
#include "zentrel/shell/PathJoin.h"

namespace quorv::zentrel {
namespace {

constexpr NameDialogLayout kRename{"Rename file", 36, "To ", 22, {25, 60, 35, true}, 37};

}  // namespace

Next RenameEntry(Zentrel& z) {
  ZentrelState& s = z.s;
  z.handler = Handler::ReportError;
  const PaneEntry entry = EntryAt(s, s.ActivePane, s.CurIndex);
  // An empty pane has nothing to rename; the old name would be empty and the
  // source the pane's own directory.
  if (IsBlank(entry)) return Next::MainLoop;

  const std::string directory = TrimLeft(TrimRight(ActivePaneRef(s).ListedPath));
  const std::string source =
      JoinPath(directory, IsDirectory(entry) ? DirectoryNameOf(entry) : FileNameOf(entry));
  const std::optional<std::string> name =
      AskName(z, kRename, "From " + source, WithTrailingBackslash(directory));
  if (!name) return Next::ClosePopup;

  z.link.ChangeDirectory(directory);
  z.link.dos().Rename(source, *name);
  // A directory renamed or moved is not where the tree has it any more.
  if (IsDirectory(EntryAt(s, s.ActivePane, s.CurIndex))) s.TreeBuilt = false;
  z.link.ChangeDirectory(s.InstallDir);
  z.MouseHide();
  z.screen.SetColor(3, 0);
  const int c = ActivePaneRef(s).FirstColumn;
  for (int row = 3; row <= 23; ++row) {
    z.screen.Locate(row, c);
    z.screen.Write(std::string(kShownWidth, ' '));
  }
  s.LoadPane = s.ActivePane;
  if (s.ActivePane == PaneSide::Left) s.LoadOnlyOne = true;
  return Next::ListPane;
}

}  // namespace quorv::zentrel
