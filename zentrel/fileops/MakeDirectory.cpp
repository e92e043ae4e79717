/*
 * Asks for a name in the name dialog and makes that directory inside the active pane's listed
 * directory. On cancel the popup closes; otherwise the directory is made, the tree is marked as
 * not built and the frame page is brought back before a full refresh.
 */
#include "zentrel/fileops/MakeDirectory.h"

#include "zentrel/fileops/NameDialog.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/PathJoin.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {
namespace {

// The field starts in column 37, the cursor goes right up to 48, the text may grow while it is at
// most 11 long, and Backspace may remove a final "\".
constexpr NameDialogLayout kMakeDirectory{"Make directory", 34, "As ", 34, {37, 48, 11, false}, 13};

}  // namespace

Next MakeDirectory(Zentrel& z) {
  ZentrelState& s = z.s;
  z.handler = Handler::ReportError;
  const std::string directory = TrimLeft(TrimRight(ActivePaneRef(s).ListedPath));
  const std::optional<std::string> name = AskName(z, kMakeDirectory, "In " + directory, "");
  // Esc gives no name, and nothing is made.
  if (!name) return Next::ClosePopup;

  // A leading "\" only stands for the one that would be inserted.
  z.link.dos().MakeDirectory(
      JoinPath(directory, name->starts_with('\\') ? name->substr(1) : *name));
  // The directory tree is marked as not built because it now lacks the new directory.
  s.TreeBuilt = false;
  z.screen.CopyPage(kFramePage, kScreenPage);
  z.screen.SetPages(kScreenPage, kScreenPage);
  z.screen.SetColor(3, 0);
  return Next::FullRefresh;
}

}  // namespace quorv::zentrel
