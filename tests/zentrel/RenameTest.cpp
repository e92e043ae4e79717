#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/InputEvent.h"
#include "tests/TestMounts.h"
#include "tests/zentrel/DirectoryTestKit.h"
#include "tests/zentrel/ZentrelHarness.h"

namespace quorv::zentrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kF3 = 171;
constexpr std::uint8_t kF7 = 175;

// C:\DOS holds SUB, A.TXT and EXIST.TXT; the right pane lists it and is active.
struct DosHarness : ZentrelHarness {
  DosHarness() : ZentrelHarness("C:\\DOS") {
    drives.Dir("DOS/SUB");
    drives.File("DOS/A.TXT", "a");
    drives.File("DOS/EXIST.TXT", "e");
    drives.Dir("OTHER");
    drives.FixTimes();
    backend.Idle(6).Extended(scan::Right);
  }
  // Highlights entry n of the right pane (1 is the parent entry).
  DosHarness& On(int n) {
    for (int i = 1; i < n; ++i) backend.Extended(scan::Down);
    return *this;
  }
  void Keys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      if (key.size() == 2 && key[0] == '\0')
        backend.Extended(static_cast<std::uint8_t>(key[1]));
      else
        backend.Type(key);
    }
  }
};

std::string Ext(std::uint8_t scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

TEST(ZentrelRename, TheFieldStartsWithTheDirectory) {
  DosHarness h;
  h.On(3).backend.Key(kF3);
  h.Run();
  ExpectGolden("rename-dialog.txt", h.ScreenText());
  EXPECT_TRUE(Shows(h, 11, "Rename file", 36));
  EXPECT_TRUE(Shows(h, 13, "From C:\\DOS\\A.TXT", 32));
  EXPECT_TRUE(Shows(h, 15, "To C:\\DOS\\", 22));
  EXPECT_TRUE(h.screen.CursorShown());
  EXPECT_EQ(h.screen.VisibleCursorRow(), 15);
  EXPECT_EQ(h.screen.VisibleCursorColumn(), 32);
  const Cell field = h.At(15, 25);
  EXPECT_EQ(field.fg, h.z.s.AccentColor);
  EXPECT_EQ(field.bg, 1);  // background 9 shows blue
}

TEST(ZentrelRename, Outcomes) {
  const std::string Home = Ext(scan::Home), Del = Ext(scan::Del), End = Ext(scan::End);
  const struct Case {
    const char* what;
    int entry;
    std::vector<std::string> keys;
    const char* gone;     // host path that no longer exists ("" for none)
    const char* there;    // host path that exists afterwards
    const char* message;  // error box message on row 14 ("" for none)
  } cases[] = {
      {"a new name in the same directory", 3, {"B.TXT", "\r"}, "DOS/A.TXT", "DOS/B.TXT", ""},
      {"a full path moves the file within the drive",
       3,
       {Home, Del, Del, Del, Del, Del, Del, Del, "\\OTHER\\A.TXT", "\r"},
       "DOS/A.TXT",
       "OTHER/A.TXT",
       ""},
      {"a directory keeps its contents", 2, {"BOX", "\r"}, "DOS/SUB", "DOS/BOX", ""},
      {"an existing name", 3, {"EXIST.TXT", "\r"}, "", "DOS/A.TXT", " File already exists "},
      {"another drive",
       3,
       {Home, Del, "D", End, "B.TXT", "\r"},
       "",
       "DOS/A.TXT",
       " Rename across disks "},
      {"a name that is no 8.3 name",
       3,
       {"TOOLONGNAME.TXT", "\r"},
       "",
       "DOS/A.TXT",
       " Bad file name "},
      {"Esc changes nothing", 3, {"B.TXT", "\x1b"}, "", "DOS/A.TXT", ""},
  };
  for (const Case& c : cases) {
    DosHarness h;
    h.On(c.entry).backend.Key(kF3);
    h.Keys(c.keys);
    if (!*c.message) h.backend.Idle(1);
    h.Run();
    if (*c.gone) {
      EXPECT_FALSE(fs::exists(h.drives.c() / c.gone)) << c.what;
    }
    EXPECT_TRUE(fs::exists(h.drives.c() / c.there)) << c.what;
    if (*c.message) {
      EXPECT_NE(h.Row(14).find(c.message), std::string::npos) << c.what << ": " << h.Row(14);
    } else {
      EXPECT_EQ(h.Row(14).find("ERROR"), std::string::npos) << c.what;
      EXPECT_EQ(h.Row(11).find("Rename"), std::string::npos) << c.what;  // the dialog is gone
    }
  }
}

// A paste arrives as many keys at once: more than the fifteen the keyboard
// buffer holds. None is lost; only the field's own limit cuts the text.
TEST(ZentrelRename, APasteArrivesWhole) {
  const auto paste = [](DosHarness& h, const std::string& text) {
    const double at = h.backend.LastTime() + 1;
    for (const char c : text) h.backend.At(at, KeyEvent{static_cast<std::uint8_t>(c), 0});
  };
  DosHarness whole;
  whole.drives.Dir("DOS/SUBDIRAB");
  whole.On(4).backend.Key(kF3);  // A.TXT, after the parent entry, SUB and SUBDIRAB
  paste(whole, "SUBDIRAB\\NEWNAME1.TXT\r");
  whole.backend.Idle(1);
  whole.Run();
  EXPECT_TRUE(fs::exists(whole.drives.c() / "DOS/SUBDIRAB/NEWNAME1.TXT"));
  EXPECT_FALSE(fs::exists(whole.drives.c() / "DOS/A.TXT"));

  DosHarness limited;
  limited.On(3).backend.Key(kF3);
  paste(limited, std::string(60, 'X'));
  limited.Run();
  // "C:\DOS\" and 29 X: a character is taken while the text has at most 35.
  EXPECT_TRUE(Shows(limited, 15, "To C:\\DOS\\" + std::string(29, 'X') + " ", 22));
}

// C:\OTHER is a disk of its own inside drive C: (as / spans several). F3 with a
// path there moves the entry, as a rename within the drive always does.
TEST(ZentrelRename, OntoAnotherHostFileSystemOfTheSameDrive) {
  const std::string Home = Ext(scan::Home), Del = Ext(scan::Del);
  const struct {
    int entry;
    const char* typed;
    const char* gone;
    const char* there;
  } cases[] = {
      {3, "\\OTHER\\A.TXT", "DOS/A.TXT", "OTHER/A.TXT"},
      {2, "\\OTHER\\SUB", "DOS/SUB", "OTHER/SUB"},
  };
  for (const auto& c : cases) {
    DosHarness h;
    const TmpfsMount other(h.drives.c() / "OTHER", "1m");
    if (!other.mounted()) GTEST_SKIP() << other.why();
    if (c.entry == 2) h.drives.File("DOS/SUB/IN.TXT", "in");
    h.On(c.entry).backend.Key(kF3);
    h.Keys({Home, Del, Del, Del, Del, Del, Del, Del, c.typed, "\r"});
    h.backend.Idle(1);
    h.Run();
    EXPECT_EQ(h.Row(14).find("ERROR"), std::string::npos) << c.typed << "\n" << h.ScreenText();
    EXPECT_FALSE(fs::exists(h.drives.c() / c.gone)) << c.typed;
    EXPECT_TRUE(fs::exists(h.drives.c() / c.there)) << c.typed;
    const fs::path moved = h.drives.c() / (c.entry == 2 ? "OTHER/SUB/IN.TXT" : "OTHER/A.TXT");
    std::ifstream in(moved);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, c.entry == 2 ? "in" : "a") << c.typed;
  }
}

TEST(ZentrelRename, OnlyTheActivePaneIsListedAgain) {
  DosHarness h;
  h.On(3).backend.Key(kF3);
  h.Keys({"B.TXT", "\r"});
  h.backend.Idle(1);
  h.Run();
  EXPECT_NE(h.Row(6).find("B.TXT"), std::string::npos);  // right pane: parent, SUB, B.TXT
  EXPECT_EQ(h.z.s.ActivePane, PaneSide::Right);
  EXPECT_EQ(h.z.s.CurIndex, 1);
  EXPECT_EQ(h.At(4, 42).bg, 4);  // the bar on the first entry
}

TEST(ZentrelMakeDirectory, Outcomes) {
  const struct Case {
    const char* what;
    const char* start;  // the active pane's directory
    const char* typed;
    const char* made;     // host path made ("" for none)
    const char* message;  // error box message ("" for none)
  } cases[] = {
      {"a name in the pane's directory", "C:\\DOS", "NEW", "DOS/NEW", ""},
      {"a leading backslash stands for the inserted one", "C:\\DOS", "\\NEW", "DOS/NEW", ""},
      {"...also in a root", "C:\\", "\\NEW", "NEW", ""},
      {"an empty field tries the pane's own directory", "C:\\DOS", "", "", " Path/File access "},
      {"an existing directory", "C:\\DOS", "SUB", "", " Path/File access "},
      {"a name that is no 8.3 name", "C:\\DOS", "TOOLONGNAME", "", " Bad file name "},
  };
  for (const Case& c : cases) {
    ZentrelHarness h(c.start);
    h.drives.Dir("DOS/SUB");
    h.drives.FixTimes();
    h.backend.Idle(6).Extended(scan::Right).Key(kF7).Type(c.typed).Key('\r');
    if (!*c.message) h.backend.Idle(1);
    h.Run();
    if (*c.made) {
      EXPECT_TRUE(fs::is_directory(h.drives.c() / c.made)) << c.what;
      EXPECT_EQ(h.Row(14).find("ERROR"), std::string::npos) << c.what;
    } else {
      EXPECT_NE(h.Row(14).find(c.message), std::string::npos) << c.what << ": " << h.Row(14);
    }
  }
}

TEST(ZentrelMakeDirectory, TheDialog) {
  ZentrelHarness h("C:\\DOS");
  h.drives.Dir("DOS");
  h.backend.Idle(6).Extended(scan::Right).Key(kF7).Type("ABCDEFGHIJKLM");
  h.Run();
  EXPECT_TRUE(Shows(h, 11, "Make directory", 34));
  EXPECT_TRUE(Shows(h, 13, "In C:\\DOS", 36));
  EXPECT_TRUE(Shows(h, 15, "As ABCDEFGHIJKL ", 34));  // the 13th character is refused
  EXPECT_EQ(h.screen.VisibleCursorColumn(), 49);
}

}  // namespace
}  // namespace quorv::zentrel::testing

namespace quorv::zentrel::testing {
namespace {

TEST(ZentrelRename, ADirectoryTooDeepForTheField) {
  const std::string host = "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF/GGGGGGGG";
  std::string dir = "C:\\" + host;
  std::replace(dir.begin(), dir.end(), '/', '\\');  // 65 characters
  ZentrelHarness shown(dir);
  shown.drives.File(host + "/A.TXT");
  shown.backend.Idle(6).Extended(scan::Right).Extended(scan::Down).Key(kF3);
  shown.Run();
  // The field runs to the end of the row; the cursor stays on the screen.
  EXPECT_TRUE(Shows(shown, 15, "To " + dir.substr(0, 56), 22));
  EXPECT_EQ(shown.screen.VisibleCursorColumn(), 80);

  // Home, Del over the whole path and a plain name: renamed in the pane's directory.
  ZentrelHarness renamed(dir);
  renamed.drives.File(host + "/A.TXT");
  renamed.backend.Idle(6).Extended(scan::Right).Extended(scan::Down).Key(kF3);
  renamed.backend.Extended(scan::Home);
  for (std::size_t i = 0; i <= dir.size(); ++i) renamed.backend.Extended(scan::Del);
  renamed.backend.Type("B.TXT").Key('\r').Idle(1);
  renamed.Run();
  EXPECT_TRUE(fs::exists(renamed.drives.c() / host / "B.TXT"));
  EXPECT_FALSE(fs::exists(renamed.drives.c() / host / "A.TXT"));
}

}  // namespace
}  // namespace quorv::zentrel::testing
