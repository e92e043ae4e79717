// Host names full of shell syntax go through the real lister and the
// interpreter as plain names: they list, copy and erase, and start nothing.
#include <gtest/gtest.h>

#include "platform/Console.h"
#include "platform/command/CommandInterpreter.h"
#include "platform/script/PageText.h"
#include "platform/script/ScriptBackend.h"
#include "tests/platform/command/TempDrives.h"

namespace quorv {
namespace {

using testing::TempDrives;

// The interpreter runs programs through HostProcessRunner, so the real ZR lister binary executes.
// SetUp copies it into the home directory as ZR.EXE, where the commands below reach it as
// \QUORV\ZR.
struct RealProgramsTest : ::testing::Test {
  TempDrives drives;
  dos::Dos dos{drives.map};
  Screen screen;
  ScriptBackend backend;
  Console console{screen, backend};
  HostProcessRunner runner;
  CommandInterpreter shell{console, dos, runner};

  void SetUp() override { std::filesystem::copy_file(QUORV_ZR_BINARY, drives.Home() / "ZR.EXE"); }
};

// The DOS names of a listing: columns 1-12 of the file lines.
std::vector<std::string> ListedFiles(const std::string& listing) {
  std::vector<std::string> names;
  std::size_t at = 0;
  // Lines are split on CRLF, so a last line without CRLF is not read. Directory lines, which start
  // with the DIR marker, and the Total line are skipped.
  for (std::size_t end; (end = listing.find("\r\n", at)) != std::string::npos; at = end + 2) {
    const std::string line = listing.substr(at, end - at);
    if (line.starts_with("\x11"
                         "DIR\x10") ||
        line.starts_with("Total"))
      continue;
    std::string name = line.substr(0, 12);
    // The blank padding is trimmed so the name can go onto a command line as is.
    name.erase(name.find_last_not_of(' ') + 1);
    names.push_back(name);
  }
  return names;
}

TEST_F(RealProgramsTest, HostileHostNamesListCopyAndEraseAndCreateNothingElse) {
  const std::vector<std::string> hostile = {
      "a;b.txt",      "x|y",          "p&q.dat",
      "r>s",          "in<put",       "$(touch pwned)",
      "`touch tick`", "my file.txt",  "semi;colon & pipe|.log",
      "quo\"te",      "back\\slash",  "dollar$HOME",
      " lead blank",  "trail blank ", "(paren)",
      "a > b >> c",   "-rf"};
  // Each file gets distinct content so that every copy can be matched to its source afterwards.
  for (std::size_t i = 0; i < hostile.size(); ++i)
    TempDrives::Write(drives.C() / "src" / hostile[i], "content " + std::to_string(i));
  std::filesystem::create_directory(drives.C() / "dst");

  shell.RunShell("\\QUORV\\ZR C:\\SRC\\*.* > C:\\LIST.TXT");
  const std::vector<std::string> names = ListedFiles(TempDrives::Read(drives.C() / "LIST.TXT"));
  ASSERT_EQ(names.size(), hostile.size());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // Blanks, delimiters and redirections never reach a command line; $ ( ) & ` may
    // stand in 8.3 names and are plain characters to the interpreter.
    EXPECT_EQ(name.find_first_of(" ,;=|<>\"\\"), std::string::npos);
    screen.ClearScreen(true);
    // Copy and erase both use the listed DOS name, never the host name. Exactly one file copied
    // each time shows that the name resolved to that one file alone.
    shell.RunShell("COPY C:\\SRC\\" + name + " C:\\DST");
    EXPECT_EQ(RowText(screen.page(0), 1), "        1 File(s) copied");
    shell.RunShell("ERASE C:\\SRC\\" + name);
  }

  // Afterwards C: holds only the listing, the two directories and one copy per hostile name; src
  // is empty after the erases.
  std::set<std::string> expected{"LIST.TXT", "src", "dst"};
  for (const std::string& name : hostile) expected.insert("dst/" + name);
  EXPECT_EQ(TempDrives::Tree(drives.C()), expected);
  for (std::size_t i = 0; i < hostile.size(); ++i)
    EXPECT_EQ(TempDrives::Read(drives.C() / "dst" / hostile[i]), "content " + std::to_string(i));
  // Nothing beside ZR.EXE appeared in the home directory.
  EXPECT_EQ(TempDrives::Tree(drives.Home()), std::set<std::string>{"ZR.EXE"});
  // These are the files the hostile names would create if a shell ran them, checked relative to
  // the test's working directory.
  for (const char* made : {"pwned", "tick", "b", "c", "s", "y", "q.dat"})
    EXPECT_FALSE(std::filesystem::exists(made)) << made;
}

TEST_F(RealProgramsTest, ProgramOutputShowsOnTheActivePageAtTheCursor) {
  std::filesystem::create_directory(drives.C() / "sub");
  // Page 3 is active, page 0 is shown, and the cursor is on row 2, so the lister's output must
  // start at row 2 of page 3.
  screen.SetPages(3, 0);
  screen.Locate(2, 1);
  shell.RunShell("\\QUORV\\ZR C:\\SUB\\*.*");
  const Page& page = screen.page(3);
  EXPECT_EQ(RowText(page, 1), "");
  EXPECT_TRUE(RowText(page, 2).starts_with("◄DIR►     .            ")) << RowText(page, 2);
  EXPECT_TRUE(RowText(page, 3).starts_with("◄DIR►     ..           ")) << RowText(page, 3);
  // Only . and .. are listed, so the total is 0 bytes and the cursor ends on the row below it.
  EXPECT_EQ(RowText(page, 4), "Total         0 bytes");
  EXPECT_EQ(screen.CursorRow(), 5);
  EXPECT_EQ(RowText(screen.page(0), 2), "");  // the shown page stays as it was
}

TEST_F(RealProgramsTest, AFileThatIsNoProgramCannotBeExecuted) {
  // The file holds text, not a program the host can run. The message names the file as the
  // interpreter resolved it, with .EXE added.
  TempDrives::Write(drives.C() / "DOSPROG.EXE", "MZ not a native program");
  shell.RunShell("C:\\DOSPROG");
  EXPECT_EQ(RowText(screen.page(0), 1), "Cannot execute C:\\DOSPROG.EXE");
}

}  // namespace
}  // namespace quorv
