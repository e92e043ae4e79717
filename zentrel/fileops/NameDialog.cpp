/*
 * Runs the one-line name dialog: AskName draws the popup, title, a centred line, the label and the
 * starting text, then feeds each key to a LineEditor. The editor's Action chooses between blanking
 * and redrawing the field, only writing the text again, or nothing. Commit restores the saved
 * screen page and returns the text; Esc returns no value and leaves the page as it is. The drawn
 * length is tracked across edits so that blanking covers everything left by longer earlier text.
 */
#include "zentrel/fileops/NameDialog.h"

#include <algorithm>

#include "zentrel/shell/CentredText.h"
#include "zentrel/shell/KeyOrClick.h"
#include "zentrel/shell/PopupBox.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {
namespace {

constexpr int kFieldRow = 15;

// The field's text from its first column, cut where the row ends.
void WriteField(Zentrel& z, const NameDialogLayout& layout, const std::string& text) {
  const int first = layout.field.first;
  z.screen.Locate(kFieldRow, first);
  z.screen.Write(std::string_view(text).substr(0, static_cast<std::size_t>(81 - first)));
}

// The text, drawn again after an edit. A text longer than the field (a deep
// directory) is blanked over its whole drawn length, so nothing stale stays.
void RedrawField(Zentrel& z, const NameDialogLayout& layout, const std::string& text, int& drawn) {
  const int first = layout.field.first;
  const int blanks = std::min(std::max(layout.blanking, drawn), 81 - first);
  z.screen.Locate(kFieldRow, first);
  z.screen.Write(std::string(static_cast<std::size_t>(blanks), ' '));
  WriteField(z, layout, text);
  drawn = static_cast<int>(text.size());
}

void CloseNameDialog(Zentrel& z, const LineEditor& editor) {
  // The cursor column is capped at 80, since a long text can move it past the row.
  z.screen.Locate(kFieldRow, std::min(editor.cursor(), 80));
  z.handler = Handler::ReportError;
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.screen.Locate(1, 1);
  z.screen.ShowCursor(false);
}

}  // namespace

std::optional<std::string> AskName(Zentrel& z, const NameDialogLayout& layout,
                                   std::string_view line, const std::string& text) {
  ZentrelState& s = z.s;
  // Keys typed before the dialog opened are dropped so they do not land in the field.
  z.console.FlushKeys();
  DialogBox(z);
  z.screen.SetColor(s.PromptColor, 9);
  z.screen.Locate(11, layout.titleColumn);
  z.screen.WriteLine(layout.title);
  WriteCentred(z, 13, line);
  z.WriteAt(kFieldRow, layout.labelColumn, layout.label, s.AccentColor, 9);
  WriteField(z, layout, text);

  LineEditor editor(layout.field, text);
  int drawn = static_cast<int>(text.size());
  for (;;) {
    z.screen.Locate(kFieldRow, std::min(editor.cursor(), 80));
    z.screen.ShowCursor(true);
    switch (editor.Press(NextKey(z))) {
      case LineEditor::Action::Cancel:
        // Esc returns no value without restoring the saved page; the callers shown close the popup
        // themselves.
        return std::nullopt;
      case LineEditor::Action::Commit:
        CloseNameDialog(z, editor);
        return editor.text();
      case LineEditor::Action::Redraw:
        RedrawField(z, layout, editor.text(), drawn);
        break;
      case LineEditor::Action::WriteText:
        WriteField(z, layout, editor.text());
        // Appending only lengthens the drawn text, so the larger length is kept.
        drawn = std::max(drawn, static_cast<int>(editor.text().size()));
        break;
      case LineEditor::Action::None:
        break;
    }
  }
}

}  // namespace quorv::zentrel
