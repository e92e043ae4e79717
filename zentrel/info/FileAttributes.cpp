/*
 * Shows the highlighted pane entry's attributes over a copy of the screen, waits for an attribute
 * letter, then runs the KORDALIS tool through the shell with the entry's path and that letter. The
 * tool's reply is read back from screen row 2 and written into the pane entry. Each pass handles
 * one toggle and returns Next::FileAttributes, so the box is drawn afresh with the new attributes;
 * Esc, a left click or an unusable reply returns Next::ClosePopup.
 */
#include <optional>
#include <string>

#include "platform/InputEvent.h"
#include "zentrel/info/FileAttributes.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/KeyOrClick.h"
#include "zentrel/shell/Navigation.h"
#include "zentrel/shell/PaneEntry.h"
#include "zentrel/shell/PathJoin.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {
namespace {

// Blank padding on both sides of the marker legend, written from column 19 of row 25.
const std::string kDirectoryLegend =
    std::string(18, ' ') + kDirMarker + " = Subdirectory" + std::string(24, ' ');
constexpr std::string_view kInstructions1 =
    "  To toggle attributes press the A, H, R or S key or ESC to exit. With a mouse  ";
constexpr std::string_view kInstructions2 =
    "  press the right button to toggle the attributes and the left button to exit.  ";
constexpr std::string_view kAttributeLegend =
    "      A = Archive        H = Hidden        R = Read only        S = System      ";

// The attribute letter of a right click on the legend row, if any.
std::optional<char> LegendLetter(int column) {
  // The spans are the words of kAttributeLegend: six blanks put "A = Archive" on columns 7 to 17,
  // eight more put "H = Hidden" on 26 to 35, "R = Read only" on 44 to 56 and "S = System" on 65 to
  // 74.
  if (column >= 7 && column <= 17) return 'A';
  if (column >= 26 && column <= 35) return 'H';
  if (column >= 44 && column <= 56) return 'R';
  if (column >= 65 && column <= 74) return 'S';
  return std::nullopt;
}

std::optional<char> KeyLetter(const std::string& key) {
  // A key name longer than one character, such as an extended key, never names an attribute.
  if (key.size() != 1) return std::nullopt;
  switch (key[0]) {
    case 'a':
    case 'A':
      return 'A';
    case 'h':
    case 'H':
      return 'H';
    case 'r':
    case 'R':
      return 'R';
    case 's':
    case 'S':
      return 'S';
    default:
      return std::nullopt;
  }
}

}  // namespace

bool AttributeAnswerAccepted(std::string_view answer) {
  // One condition is enough: "AH--" passes on its second character, while a blank row "    " fails
  // both.
  return (answer.size() > 1 && (answer[1] == 'H' || answer[1] == '-')) ||
         (answer.size() > 2 && (answer[2] == 'R' || answer[2] == '-'));
}

Next FileAttributes(Zentrel& z) {
  ZentrelState& s = z.s;
  Screen& sc = z.screen;
  z.MouseHide();
  // The screen is saved before anything is drawn, so that after a toggle it can be restored before
  // the next pass draws the box again.
  sc.CopyPage(kScreenPage, kSavedPage);
  sc.SetPages(kScreenPage, kSavedPage);
  PaneEntry record = EntryAt(s, s.ActivePane, s.CurIndex);
  // A shorter entry is padded with blanks and a longer one is cut to kEntryWidth.
  record.resize(kEntryWidth, ' ');
  // For a directory, or when the tool is missing, only the attributes are shown; no instructions
  // are written and only closing is possible.
  const bool toggleable = !IsDirectory(record) && s.AttribToolPresent;

  z.WriteAt(25, 1, "Attributes = " + TrimLeft(AttributeTextOf(record)), 14, 4);
  sc.SetColor(s.AccentColor, 9);
  sc.Write(" ");
  sc.Locate(25, 19);
  sc.Write(kDirectoryLegend);
  if (toggleable) {
    sc.Locate(1, 1);
    sc.Write(kInstructions1);
    sc.Locate(2, 1);
    sc.Write(kInstructions2);
  }
  sc.Locate(24, 1);
  sc.Write(kAttributeLegend);
  sc.SetPages(kScreenPage, kScreenPage);
  z.MouseShow();

  // A letter key or a right click on the legend names an attribute; on a
  // directory or without the tool it is ignored.
  struct Choice {
    std::optional<char> letter;  // none: the box closes
    bool byMouse;
  };
  // A button held on nothing is polled again soon.
  constexpr double kHeldButtonPoll = 0.05;
  const auto [letter, byMouse] = AwaitKeyOrClick(
      z,
      [toggleable](const KeyOrClick& input) -> std::optional<Choice> {
        // Closing works whether or not the entry can be toggled.
        if (input.key == "\x1b" || (input.buttons & kLeftButton))
          return Choice{std::nullopt, false};
        std::optional<char> named;
        if (!input.IsClick())
          named = KeyLetter(input.key);
        else if ((input.buttons & kRightButton) && input.row == 24)
          named = LegendLetter(input.column);
        // A named attribute on an entry that cannot be toggled returns nothing, so the wait goes
        // on.
        if (named && toggleable) return Choice{named, input.IsClick()};
        return std::nullopt;
      },
      kHeldButtonPoll);
  if (!letter) {
    z.MouseShow();
    return Next::ClosePopup;
  }

  z.MouseHide();
  // The command line ends in a blank and the letter, e.g. " R" for Read only.
  const std::string command = s.InstallDir + "\\KORDALIS " +
                              JoinPath(ActivePaneRef(s).Path, FileNameOf(record)) + " " +
                              std::string(1, *letter);
  sc.SetColor(s.AccentColor, 9);
  sc.Locate(1, 1);
  sc.ShowCursor(false);
  // The 160 blanks clear rows 1 and 2, where the instructions were, so row 2 holds only what the
  // tool writes.
  sc.Write(std::string(160, ' '));
  sc.Locate(1, 1);
  sc.ShowCursor(false);
  sc.WriteLine(command);
  // The cursor is left at row 2, column 1, where the tool's reply is expected.
  sc.Locate(2, 1);
  z.link.RunShell(command);

  std::string answer;
  // The reply is the first four characters of row 2, read off the screen rather than from a file.
  for (int column = 1; column <= 4; ++column) answer += static_cast<char>(sc.CharAt(2, column));
  // A reply that is not accepted leaves the pane entry unchanged.
  if (!AttributeAnswerAccepted(answer)) {
    z.MouseShow();
    return Next::ClosePopup;
  }
  std::vector<PaneEntry>& entries = ActivePaneRef(s).Entries;
  // The index is checked before the entry is replaced.
  if (s.CurIndex >= 0 && s.CurIndex < static_cast<int>(entries.size()))
    entries[s.CurIndex] = WithAttributeLetters(record, answer);
  // One click, one toggle: the next pass waits for a new press.
  while (byMouse && s.MousePresent && (z.console.MouseState().buttons & kRightButton))
    z.console.WaitForInput(0.05);
  sc.ShowCursor(false);
  // Putting back the saved screen removes this pass's box before the next pass redraws it.
  sc.CopyPage(kSavedPage, kScreenPage);
  z.MouseShow();
  return Next::FileAttributes;
}

}  // namespace quorv::zentrel
