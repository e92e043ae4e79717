// Copy, move, erase and a group erase with the built program in a real
// pseudo-terminal, checked on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/TestMounts.h"
#include "tests/zentrel/e2e/ZentrelSession.h"

namespace quorv::e2e {
namespace {

namespace fs = std::filesystem;

void Pause(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Keys one at a time, slowly enough that none falls into a pause that throws
// waiting keys away.
void Press(TmuxSession& session, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    session.SendKeys({key});
    Pause(0.4);
  }
}

// Waits for the output page with `line`, then for the main screen after the pause.
void ExpectRun(TmuxSession& session, const std::string& line) {
  ASSERT_TRUE(session.WaitForText(line, 5)) << session.Capture();
  ASSERT_TRUE(session.WaitForText("F1Help", 8)) << session.Capture();
  Pause(0.5);
}

TEST(ZentrelFileOperationsE2e, CopyMoveEraseAndGroupErase) {
  ZentrelWorld world;
  world.File("A.TXT", "alpha");
  world.File("B.TXT", "bravo");
  world.File("C.TXT", "charlie");
  world.File("D.TXT", "delta");
  world.File("E.TXT", "echo");
  fs::create_directories(world.c() / "DST");
  auto session = world.Start("DST");
  ASSERT_TRUE(session->WaitForText("Trevalline Plus Ver. 2.5"));
  session->SendKeys({"Space"});
  ASSERT_TRUE(session->WaitForText("C:\\DST"));
  Pause(0.5);

  // The left pane lists DST, QUORV, A.TXT ... E.TXT; the bar starts on DST.
  Press(*session, {"Down", "Down", "F2"});
  ASSERT_TRUE(session->WaitForText("File - All - Esc")) << session->Capture();
  Press(*session, {"f"});
  ExpectRun(*session, "COPY C:\\A.TXT C:\\DST");
  EXPECT_EQ(Read(world.c() / "DST/A.TXT"), "alpha");
  EXPECT_EQ(Read(world.c() / "A.TXT"), "alpha");

  // Move B.TXT (entry 4), answering with a click on "Yes".
  Press(*session, {"Down", "Down", "Down", "F4"});
  ASSERT_TRUE(session->WaitForText("Move file?")) << session->Capture();
  session->Click(46, 11);
  ExpectRun(*session, "ERASE C:\\B.TXT");
  EXPECT_EQ(Read(world.c() / "DST/B.TXT"), "bravo");
  EXPECT_FALSE(fs::exists(world.c() / "B.TXT"));

  // Erase C.TXT, now entry 4.
  Press(*session, {"Down", "Down", "Down", "F5"});
  ASSERT_TRUE(session->WaitForText("Erase file?")) << session->Capture();
  Press(*session, {"y"});
  ExpectRun(*session, "ERASE C:\\C.TXT");
  EXPECT_FALSE(fs::exists(world.c() / "C.TXT"));

  // Group erase of D.TXT and E.TXT (entries 4 and 5), ended by a right click on
  // the legend item.
  Press(*session, {"M-F5", "Down", "Down", "Down", "Enter", "Down", "Enter"});
  session->Click(50, 25, 2);
  ASSERT_TRUE(session->WaitForText("Erase 2 files?")) << session->Capture();
  Press(*session, {"y"});
  ExpectRun(*session, "ERASE C:\\E.TXT");
  EXPECT_FALSE(fs::exists(world.c() / "D.TXT"));
  EXPECT_FALSE(fs::exists(world.c() / "E.TXT"));
  EXPECT_EQ(Read(world.c() / "A.TXT"), "alpha");

  session->SendKeys({"C-c"});
  ASSERT_TRUE(session->WaitForText("DONE"));
}

// Ctrl+F2 onto drive A:, a file system of 1.44 MB: VORN asks for each next
// disk on the output page, and the volumes of the disks make up the file.
TEST(ZentrelFileOperationsE2e, LargeFileCopyAsksForEachNextDisk) {
  ZentrelWorld world;
  const fs::path a = world.top() / "a";
  const TmpfsMount floppy(a, "1440k");
  if (!floppy.mounted()) GTEST_SKIP() << floppy.why();
  std::string original(3'000'000, ' ');
  for (std::size_t i = 0; i < original.size(); ++i) original[i] = static_cast<char>(i * 7 / 3);
  world.File("BIG.DBF", original);
  auto session = world.Start("", {{"QUORV_DRIVE_A", a.string()}});
  ASSERT_TRUE(session->WaitForText("Trevalline Plus Ver. 2.5"));
  session->SendKeys({"Space"});
  ASSERT_TRUE(session->WaitForText("F10Sort ON"));
  Pause(0.5);
  Press(*session, {"Right", "F6"});
  ASSERT_TRUE(session->WaitForText("Chose new drive")) << session->Capture();
  Press(*session, {"a"});
  ASSERT_TRUE(session->WaitForText("A:\\")) << session->Capture();
  Press(*session, {"Left", "Down", "C-F2"});  // BIG.DBF, below QUORV
  ASSERT_TRUE(session->WaitForText("LCOPY file?")) << session->Capture();
  Press(*session, {"y"});

  std::vector<std::vector<std::string>> disks;  // the files of each disk taken out
  for (const char* disk : {"2", "3"}) {
    ASSERT_TRUE(
        session->WaitForText(std::string("Insert disk ") + disk + " in drive A: and press a key"))
        << session->Capture();
    disks.emplace_back();
    for (const auto& entry : fs::directory_iterator(a)) {
      disks.back().push_back(entry.path().filename().string());
      fs::copy_file(entry.path(), world.top() / entry.path().filename());
      fs::remove(entry.path());
    }
    session->SendKeys({"x"});
  }
  ASSERT_TRUE(session->WaitForText("copied to 3 volumes")) << session->Capture();
  ASSERT_TRUE(session->WaitForText("F1Help", 8)) << session->Capture();
  EXPECT_EQ(disks, (std::vector<std::vector<std::string>>{{"BIG.001"}, {"BIG.002"}}));
  EXPECT_TRUE(fs::exists(a / "BIG.VRN"));
  EXPECT_EQ(Read(world.top() / "BIG.001") + Read(world.top() / "BIG.002") + Read(a / "BIG.003"),
            original);
}

}  // namespace
}  // namespace quorv::e2e
