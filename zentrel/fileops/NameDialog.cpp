#include <algorithm>

#include "zentrel/fileops/DirectoryCommands.h"
#include "zentrel/fileops/LineEditor.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/PathJoin.h"
#include "zentrel/shell/Steps.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {
namespace {

constexpr int kFieldRow = 15;

enum class NameMode { Rename = 1, MakeDirectory = 2 };

struct DialogLayout {
  std::string_view title;
  int titleColumn;
  std::string_view label;
  int labelColumn;
  LineField field;
  int blanking;  // blanks written from the field's first column on a redraw
};

constexpr DialogLayout kRename{"Rename file", 36, "To ", 22, {25, 60, 35, true}, 37};
constexpr DialogLayout kMakeDirectory{"Make directory", 34, "As ", 34, {37, 48, 11, false}, 13};

// Reads keys until one comes; an idle dialog sleeps meanwhile.
std::string NextKey(Zentrel& z) {
  for (;;) {
    std::string key = z.console.ReadKey();
    if (!key.empty()) return key;
    z.console.WaitForInput();
  }
}

// The field's text from its first column, cut where the row ends.
void WriteField(Zentrel& z, const DialogLayout& layout, const std::string& text) {
  const int first = layout.field.first;
  z.screen.Locate(kFieldRow, first);
  z.screen.Write(std::string_view(text).substr(0, static_cast<std::size_t>(81 - first)));
}

// The text, drawn again after an edit. A text longer than the field (a deep
// directory) is blanked over its whole drawn length, so nothing stale stays.
void RedrawField(Zentrel& z, const DialogLayout& layout, const std::string& text, int& drawn) {
  const int first = layout.field.first;
  const int blanks = std::min(std::max(layout.blanking, drawn), 81 - first);
  z.screen.Locate(kFieldRow, first);
  z.screen.Write(std::string(static_cast<std::size_t>(blanks), ' '));
  WriteField(z, layout, text);
  drawn = static_cast<int>(text.size());
}

Next Commit(Zentrel& z, NameMode mode, const LineEditor& editor, const std::string& directory,
            const std::string& source) {
  ZentrelState& s = z.s;
  z.screen.Locate(kFieldRow, std::min(editor.cursor(), 80));
  z.handler = Handler::ReportError;
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.screen.Locate(1, 1);
  z.screen.ShowCursor(false);

  if (mode == NameMode::MakeDirectory) {
    std::string path = editor.text();
    // A leading "\" only stands for the one that would be inserted.
    path = JoinPath(directory, path.starts_with('\\') ? path.substr(1) : path);
    z.dos.dos().MakeDirectory(path);
    s.TreeBuilt = 0;
    z.screen.CopyPage(kFramePage, kScreenPage);
    z.screen.SetPages(kScreenPage, kScreenPage);
    z.screen.SetColor(3, 0);
    return Next::FullRefresh;
  }

  z.dos.ChangeDirectory(directory);
  z.dos.dos().Rename(source, editor.text());
  // A directory renamed or moved is not where the tree has it any more.
  if (IsDirectory(EntryAt(s, s.ActivePane, s.CurIndex))) s.TreeBuilt = 0;
  z.dos.ChangeDirectory(s.InstallDir);
  z.MouseHide();
  z.screen.SetColor(3, 0);
  const int c = ActivePaneRef(s).FirstColumn;
  for (int row = 3; row <= 23; ++row) {
    z.screen.Locate(row, c);
    z.screen.Write(std::string(kShownWidth, ' '));
  }
  if (s.ActivePane == 1) {
    s.LoadPane = 1;
    s.LoadOnlyOne = 1;
  } else {
    s.LoadPane = 2;
  }
  return Next::ListPane;
}

Next NameDialog(Zentrel& z, NameMode mode) {
  ZentrelState& s = z.s;
  z.handler = Handler::ReportError;
  const PaneEntry entry = EntryAt(s, s.ActivePane, s.CurIndex);
  // An empty pane has nothing to rename; the old name would be empty and the
  // source the pane's own directory.
  if (mode == NameMode::Rename && IsBlank(entry)) return Next::MainLoop;
  z.console.FlushKeys();

  const DialogLayout& layout = mode == NameMode::Rename ? kRename : kMakeDirectory;
  const std::string directory = TrimLeft(TrimRight(ActivePaneRef(s).ListedPath));
  DialogBox(z);
  z.screen.SetColor(s.PromptColor, 9);
  z.screen.Locate(11, layout.titleColumn);
  z.screen.WriteLine(layout.title);

  std::string source;
  std::string text;
  if (mode == NameMode::Rename) {
    source = JoinPath(directory, IsDirectory(entry) ? DirectoryNameOf(entry) : FileNameOf(entry));
    text = WithTrailingBackslash(directory);
    WriteCentred(z, 13, "From " + source);
  } else {
    WriteCentred(z, 13, "In " + directory);
  }
  z.WriteAt(kFieldRow, layout.labelColumn, layout.label, s.AccentColor, 9);
  WriteField(z, layout, text);

  LineEditor editor(layout.field, text);
  int drawn = static_cast<int>(text.size());
  for (;;) {
    z.screen.Locate(kFieldRow, std::min(editor.cursor(), 80));
    z.screen.ShowCursor(true);
    switch (editor.Press(NextKey(z))) {
      case LineEditor::Action::Cancel:
        return Next::ClosePopup;
      case LineEditor::Action::Commit:
        return Commit(z, mode, editor, directory, source);
      case LineEditor::Action::Redraw:
        RedrawField(z, layout, editor.text(), drawn);
        break;
      case LineEditor::Action::WriteText:
        WriteField(z, layout, editor.text());
        drawn = std::max(drawn, static_cast<int>(editor.text().size()));
        break;
      case LineEditor::Action::None:
        break;
    }
  }
}

}  // namespace

void WriteCentred(Zentrel& z, int row, std::string_view text) {
  const int column = std::max(1, CentredColumn(static_cast<int>(text.size())));
  z.screen.Locate(row, column);
  z.screen.Write(text.substr(0, static_cast<std::size_t>(81 - column)));
}

void MakeInstallDirCurrent(Zentrel& z) {
  try {
    z.dos.ChangeDirectory(z.s.InstallDir);
  } catch (const DosError&) {
    // A drive without the install directory keeps its current directory.
  }
}

Next RenameEntry(Zentrel& z) {
  return NameDialog(z, NameMode::Rename);
}

Next MakeDirectory(Zentrel& z) {
  return NameDialog(z, NameMode::MakeDirectory);
}

}  // namespace quorv::zentrel
