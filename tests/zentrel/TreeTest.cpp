#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/InputEvent.h"
#include "tests/zentrel/DirectoryTestKit.h"
#include "tests/zentrel/ZentrelHarness.h"
#include "zentrel/info/TreeTable.h"

namespace quorv::zentrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kF7 = 175;

std::string Numbered(int i) {
  char name[8];
  std::snprintf(name, sizeof name, "D%02d", i);
  return name;
}

// The right pane lists C:\ and is active; C: holds the given directories
// besides \QUORV.
struct TreeHarness : ZentrelHarness {
  explicit TreeHarness(const std::vector<std::string>& dirs, std::string_view other = "",
                       const std::string& start = "C:\\")
      : ZentrelHarness(start, other) {
    for (const std::string& dir : dirs) drives.Dir(dir);
    drives.FixTimes();
    backend.Idle(6).Extended(scan::Right).Key('\t');
  }
  TreeHarness& Down(int times) {
    for (int i = 0; i < times; ++i) backend.Extended(scan::Down);
    return *this;
  }
};

std::vector<std::string> ThirtyDirectories() {
  std::vector<std::string> dirs;
  for (int i = 1; i <= 29; ++i) dirs.push_back(Numbered(i));  // and QUORV
  return dirs;
}

TEST(ZentrelTree, TheBoxWithLabelAndHeader) {
  // The right pane lists C:\DOS, whose dates do not change.
  TreeHarness h({"DOS/TEMP", "DOS2", "WORK"}, "", "C:\\DOS");
  dos::DriveMap map = h.drives.Map();
  map.Label('C') = "WORKDISK01";
  h.dos = dos::Dos(map);
  h.Run();
  ExpectGolden("tree.txt", h.ScreenText());
  EXPECT_EQ(h.z.s.TreeHeader, "C: drive   Lable is WORKDISK01   5 Subs");
  EXPECT_EQ(h.At(5, 23).fg, 0);  // ROOT highlighted, black on grey
  EXPECT_EQ(h.At(5, 23).bg, h.z.s.AccentColor & 7);
  EXPECT_EQ(h.At(6, 23).bg, 1);  // the others on blue
}

TEST(ZentrelTree, PagingWithThirtySubdirectories) {
  TreeHarness seventeen(ThirtyDirectories());
  seventeen.Down(17);
  seventeen.Run();
  EXPECT_EQ(Cells(seventeen, 22, 23, 25), "D17");
  EXPECT_EQ(seventeen.At(22, 23).fg, 0);
  EXPECT_EQ(Cells(seventeen, 5, 23, 26), "ROOT");

  TreeHarness paged(ThirtyDirectories());
  paged.Down(18);
  paged.Run();
  EXPECT_EQ(Cells(paged, 13, 23, 25), "D18");  // the selected entry on row 13 ...
  EXPECT_EQ(paged.At(13, 23).fg, 0);
  EXPECT_EQ(Cells(paged, 5, 23, 25), "D10");  // ... after its eight predecessors
  EXPECT_EQ(Cells(paged, 12, 23, 25), "D17");
  EXPECT_EQ(Cells(paged, 23, 23, 25), "D28");
  EXPECT_EQ(paged.At(12, 23).fg, paged.z.s.AccentColor);

  TreeHarness end(ThirtyDirectories());
  end.Down(40);  // Down at the end of the list does nothing
  end.Run();
  EXPECT_EQ(Cells(end, 15, 23, 27), "QUORV");  // entry 31: paged to 19 and 29, then two moves
  EXPECT_EQ(end.At(15, 23).fg, 0);
}

TEST(ZentrelTree, ChoosingLoadsThePane) {
  const std::string deep = "AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE";  // 44 characters
  const struct Case {
    const char* what;
    int downs;
    std::vector<InputEvent> choose;
    std::string path;
  } cases[] = {
      {"Enter on ROOT lists the root", 0, {KeyEvent{'\r', 0}}, "C:\\"},
      {"Enter on a long path uses all of it", 5, {KeyEvent{'\r', 0}}, "C:\\" + deep},
      {"a right click on the highlighted row",
       1,
       {MouseEvent{30, 6, kRightButton}, MouseEvent{30, 6, 0}},
       "C:\\AAAAAAAA"},
      {"a left click moves the highlight, then Enter",
       0,
       {MouseEvent{30, 7, kLeftButton}, MouseEvent{30, 7, 0}, KeyEvent{'\r', 0}},
       "C:\\AAAAAAAA\\BBBBBBBB"},
      {"a left click below the last entry does nothing",
       0,
       {MouseEvent{30, 20, kLeftButton}, MouseEvent{30, 20, 0}, KeyEvent{'\r', 0}},
       "C:\\"},
      {"Esc closes without a change", 3, {KeyEvent{27, 0}}, "C:\\"},
      {"a click on the diamond closes",
       3,
       {MouseEvent{18, 3, kLeftButton}, MouseEvent{18, 3, 0}},
       "C:\\"},
  };
  for (const Case& c : cases) {
    TreeHarness h({"AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE"});
    h.Down(c.downs);
    for (const InputEvent& e : c.choose) h.backend.At(h.backend.LastTime() + 0.05, e);
    h.backend.Idle(1);
    h.Run();
    EXPECT_EQ(h.z.s.RightPath, c.path) << c.what;
    EXPECT_EQ(h.z.s.RightListedPath, c.path) << c.what;
    EXPECT_EQ(h.Row(3).find("Lable"), std::string::npos) << c.what;  // the box is gone
    EXPECT_NE(h.Row(24).find("HOME"), std::string::npos) << c.what;
  }
}

// Held on the down arrow, a button moves the list once as it goes down and
// again only after the first delay of the typematic: an ordinary click, however
// slow, moves one entry.
TEST(ZentrelTree, AClickOnAnArrowMovesOneEntry) {
  const std::string paths[] = {"C:\\", "C:\\AAAAAAAA", "C:\\AAAAAAAA\\BBBBBBBB",
                               "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC"};
  const struct {
    int button;
    double held;
    int moves;
  } cases[] = {{kRightButton, 0.12, 1}, {kRightButton, 0.35, 1}, {kRightButton, 0.425, 2},
               {kLeftButton, 0.2, 1},   {kLeftButton, 0.45, 1}};
  for (const auto& c : cases) {
    TreeHarness h({"AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE"});
    h.backend.Idle(1);
    const double down = h.backend.LastTime() + 0.05;
    h.backend.At(down, MouseEvent{65, 23, c.button})
        .At(down + c.held, MouseEvent{65, 23, 0})
        .At(down + c.held + 0.5, KeyEvent{'\r', 0});
    h.backend.Idle(1);
    h.Run();
    EXPECT_EQ(h.z.s.RightPath, paths[c.moves]) << c.button << " held " << c.held;
  }
}

TEST(ZentrelTree, LongPathsAreShownCut) {
  const std::string deep = "AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE";
  TreeHarness h({"AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE"});
  h.Down(5);
  h.Run();
  EXPECT_EQ(Cells(h, 10, 23, 62), deep.substr(0, 39) + " ");
  EXPECT_EQ(h.At(10, 61).fg, 0);  // highlighted over the 39 characters shown
  EXPECT_EQ(h.At(10, 62).bg, 1);
}

TEST(ZentrelTree, TheTableIsKeptUntilTheDirectoriesChange) {
  TreeHarness h({"ONE", "TWO"});
  h.backend.Key(27).Key('\t').Key(27).Key(kF7).Type("NEW").Key('\r').Idle(1).Key('\t');
  StepRunner run(h, "C:\\");
  ASSERT_TRUE(run.RunUntilStep(Next::DirectoryTree, 2));
  EXPECT_EQ(h.z.s.TreeCount, 4);  // ROOT, ONE, QUORV, TWO
  fs::create_directory(h.drives.c() / "LATE");
  ASSERT_TRUE(run.RunUntilStep(Next::MakeDirectory));
  EXPECT_EQ(h.z.s.TreeCount, 4);  // opened again without a walk
  run.RunToEnd();
  EXPECT_EQ(h.z.s.TreeCount, 6);  // LATE and NEW after making a directory
  EXPECT_NE(h.Row(3).find("5 Subs"), std::string::npos) << h.Row(3);
}

TEST(ZentrelTree, AnotherDriveIsWalkedAfresh) {
  TreeHarness h({"ONE"}, "D");
  fs::create_directories(h.drives.OtherDrive('D') / "X/Y");
  // Tree of C:, then the right pane goes to D: and the tree shows D:.
  h.backend.Key(27).Key(174).Idle(0.5).Key('d').Idle(1).Key('\t');
  h.Run();
  EXPECT_EQ(h.z.s.TreeDrive, "D:");
  EXPECT_EQ(h.z.s.TreeHeader, "D: drive   Lable is None   3 Subs");  // QUORV, X, X\Y
}

TEST(ZentrelTree, ADriveThatIsGoneIsReported) {
  TreeHarness h({}, "E");
  h.backend.Key(27).Key(174).Idle(0.5).Key('e').Idle(1).Key('\t');
  StepRunner run(h, "C:\\");
  ASSERT_TRUE(run.RunUntilStep(Next::DirectoryTree, 2));
  fs::remove_all(h.drives.OtherDrive('E'));
  run.RunToEnd();
  EXPECT_NE(h.Row(14).find(" Disk not ready "), std::string::npos) << h.Row(14);
  EXPECT_EQ(h.Row(2).find("\xE2\x95\x94"), std::string::npos);  // no tree frame under the box
}

TEST(ZentrelTreeBudget, AThousandDirectoriesInTenLevels) {
  ZentrelHarness h;
  // 100 chains of ten levels: 1,000 directories (and \QUORV).
  for (int chain = 0; chain < 100; ++chain) {
    fs::path path = h.drives.c() / ("C" + std::to_string(chain));
    for (int level = 1; level <= 10; ++level) {
      fs::create_directory(path);
      path /= "L" + std::to_string(level);
    }
  }
  std::vector<std::string> table;
  const std::clock_t cpuStarted = std::clock();
  const auto started = std::chrono::steady_clock::now();
  const tree::WalkResult walk =
      tree::WalkTree(table, "C:", [&h](const std::string& p) { return h.dos.Find(p, 0xFFFF); });
  tree::SortTree(table, walk.count);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const double cpu = static_cast<double>(std::clock() - cpuStarted) / CLOCKS_PER_SEC;
  std::printf("[ measure  ] tree of 1,000 directories in 10 levels: %.4f s (processor %.4f s)\n",
              seconds, cpu);
  EXPECT_EQ(walk.count, 1001);  // 1,000 of the 1,001 directories are kept
  // The 0.1 s budget is held in optimised builds and measured by bench/tree_bench;
  // debug and sanitizer builds only report the figure.
}

}  // namespace
}  // namespace quorv::zentrel::testing
