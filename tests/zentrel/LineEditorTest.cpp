/*
 * Feeds key sequences to LineEditor and checks the resulting text, the cursor column and the
 * Action returned by the last key. Each case builds a fresh editor on one of two LineField
 * constants with a start text, then calls Press once per key string. A key string is a single byte
 * for typed characters, Backspace, Enter and Esc, or a NUL followed by the scan code for extended
 * keys such as Left or Del.
 */
#include "zentrel/fileops/LineEditor.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/InputEvent.h"

namespace quorv::zentrel {
namespace {

using Action = LineEditor::Action;

// In the cases, the rename field starts at column 25 and holds 36 characters, so the cursor can
// reach column 61. The directory field starts at column 37 and holds 12, so its cursor goes up to
// 49.
const LineField kRenameField{25, 60, 35, true};
const LineField kDirectoryField{37, 48, 11, false};

// The NUL byte marks an extended key; the second byte is its scan code.
std::string Ext(std::uint8_t scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}
const std::string Del = Ext(scan::Del), End = Ext(scan::End), Home = Ext(scan::Home),
                  Left = Ext(scan::Left), Right = Ext(scan::Right), Up = Ext(scan::Up);
const std::string Bs = "\b";

// One key string per character, in order.
std::vector<std::string> Typed(std::string_view text) {
  std::vector<std::string> keys;
  for (char ch : text) keys.emplace_back(1, ch);
  return keys;
}

// a is taken by value, so the right-hand keys are appended to that copy, which is returned. This
// lets cases chain Typed text with lists of extended keys.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(LineEditor, KeySequences) {
  // cursor is the screen column, the field's start plus the position in the text: "C:\DOS\" on the
  // rename field gives 25 + 7 = 32. last is Action::None for a case with no keys.
  const struct Case {
    const char* what;
    const LineField& field;
    std::string start;
    std::vector<std::string> keys;
    std::string text;
    int cursor;
    Action last;
  } cases[] = {
      {"rename starts after the directory",
       kRenameField,
       "C:\\DOS\\",
       {},
       "C:\\DOS\\",
       32,
       Action::None},
      {"typing at the end appends", kRenameField, "C:\\DOS\\", Typed("B.TXT"), "C:\\DOS\\B.TXT", 37,
       Action::WriteText},
      {"Backspace at a trailing backslash does nothing",
       kRenameField,
       "C:\\DOS\\",
       {Bs},
       "C:\\DOS\\",
       32,
       Action::None},
      {"Left and Del remove the trailing backslash",
       kRenameField,
       "C:\\DOS\\",
       {Left, Del},
       "C:\\DOS",
       31,
       Action::Redraw},
      {"Backspace at the end removes the last character", kRenameField, "C:\\DOS\\",
       Typed("AB") + std::vector<std::string>{Bs}, "C:\\DOS\\A", 33, Action::Redraw},
      {"Backspace inside removes the character before the cursor", kRenameField, "C:\\DOS\\",
       Typed("ABC") + std::vector<std::string>{Left, Bs}, "C:\\DOS\\AC", 33, Action::Redraw},
      {"a character inside is inserted before the cursor", kRenameField, "C:\\",
       Typed("AC") + std::vector<std::string>{Left} + Typed("B"), "C:\\ABC", 30, Action::Redraw},
      {"Home goes to the first column, typing inserts there", kRenameField, "C:\\DOS\\",
       std::vector<std::string>{Home} + Typed("X"), "XC:\\DOS\\", 26, Action::Redraw},
      {"End goes back behind the text",
       kRenameField,
       "C:\\DOS\\",
       {Home, Right, End},
       "C:\\DOS\\",
       32,
       Action::None},
      {"Right stops at the end of the text",
       kRenameField,
       "C:\\",
       {Right, Right},
       "C:\\",
       28,
       Action::None},
      {"Left stops at the first column",
       kRenameField,
       "AB",
       {Left, Left, Left},
       "AB",
       25,
       Action::None},
      {"Del at the end of the text is ignored",
       kRenameField,
       "C:\\",
       {Del},
       "C:\\",
       28,
       Action::None},
      {"Del on a character removes it",
       kRenameField,
       "C:\\XY",
       {Home, Del},
       ":\\XY",
       25,
       Action::Redraw},
      {"blanks, tilde, codes above 125 and other keys are ignored",
       kDirectoryField,
       "",
       {" ", "~", "\x7f", "\xa9", Up, "\t"},
       "",
       37,
       Action::None},
      {"the edge characters ! and } are taken", kDirectoryField, "", Typed("!}"), "!}", 39,
       Action::WriteText},
      {"a 13th character is refused in the directory field", kDirectoryField, "",
       Typed("ABCDEFGHIJKLM"), "ABCDEFGHIJKL", 49, Action::None},
      {"a 37th character is refused in the rename field", kRenameField, "C:\\",
       Typed("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), "C:\\ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456", 61,
       Action::None},
      {"Backspace works in the directory field down to empty", kDirectoryField, "",
       Typed("AB") + std::vector<std::string>{Bs, Bs, Bs}, "", 37, Action::None},
      {"Backspace in the first column does nothing", kDirectoryField, "",
       Typed("AB") + std::vector<std::string>{Home, Bs}, "AB", 37, Action::None},
      {"Esc cancels", kDirectoryField, "", Typed("A") + std::vector<std::string>{"\x1b"}, "A", 38,
       Action::Cancel},
      {"Enter commits", kRenameField, "C:\\", {"\r"}, "C:\\", 28, Action::Commit},
  };
  // A new editor per case keeps one case's text and cursor out of the next.
  for (const Case& c : cases) {
    LineEditor editor(c.field, c.start);
    Action last = Action::None;
    // Only the last key's Action is kept. Typing "AB" and then three Backspaces ends on None: the
    // third finds the cursor at column 37 with nothing to remove, even though the first two
    // redrew. Appending at the end gives WriteText, while edits inside the text give Redraw.
    for (const std::string& key : c.keys) last = editor.Press(key);
    EXPECT_EQ(editor.text(), c.text) << c.what;
    EXPECT_EQ(editor.cursor(), c.cursor) << c.what;
    EXPECT_EQ(last, c.last) << c.what;
  }
}

}  // namespace
}  // namespace quorv::zentrel
