// Make, rename, find through the tree and remove a directory with the built
// program in a real pseudo-terminal, checked on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/zentrel/e2e/ZentrelSession.h"

namespace quorv::e2e {
namespace {

namespace fs = std::filesystem;

void Pause(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Keys one at a time, slowly enough that none falls into a pause that throws
// waiting keys away.
void Press(TmuxSession& session, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    session.SendKeys({key});
    Pause(0.4);
  }
}

TEST(ZentrelDirectoriesE2e, MakeRenameChooseInTheTreeAndRemove) {
  ZentrelWorld world;
  world.File("NOTES.TXT", "notes");
  auto session = world.Start();
  ASSERT_TRUE(session->WaitForText("Trevalline Plus Ver. 2.5"));
  session->SendKeys({"Space"});
  ASSERT_TRUE(session->WaitForText("F1Help")) << session->Capture();
  Pause(0.5);

  // F7: make ADIR in C:\ (the left pane, active).
  Press(*session, {"F7"});
  ASSERT_TRUE(session->WaitForText("Make directory")) << session->Capture();
  session->SendText("ADIR");
  Press(*session, {"Enter"});
  ASSERT_TRUE(session->WaitForText("ADIR")) << session->Capture();
  Pause(0.5);
  EXPECT_TRUE(fs::is_directory(world.c() / "ADIR"));

  // F3: the bar is on ADIR, the first entry; the field starts as C:\.
  Press(*session, {"F3"});
  ASSERT_TRUE(session->WaitForText("From C:\\ADIR")) << session->Capture();
  session->SendText("BDIR");
  Press(*session, {"Enter"});
  ASSERT_TRUE(session->WaitForText("BDIR")) << session->Capture();
  Pause(0.5);
  EXPECT_TRUE(fs::is_directory(world.c() / "BDIR"));
  EXPECT_FALSE(fs::exists(world.c() / "ADIR"));

  // Tab: ROOT, BDIR, QUORV; Down and Enter load C:\BDIR into the left pane.
  Press(*session, {"Tab"});
  ASSERT_TRUE(session->WaitForText("Lable is")) << session->Capture();
  ASSERT_TRUE(session->WaitForText("2 Subs")) << session->Capture();
  Press(*session, {"Down", "Enter"});
  ASSERT_TRUE(session->WaitForText("C:\\BDIR ")) << session->Capture();
  Pause(0.5);

  // Back to C:\ through the parent entry, then F8 on BDIR and Yes.
  Press(*session, {"Enter"});
  ASSERT_TRUE(session->WaitUntil([&] {
    return session->Capture().find("C:\\BDIR ") == std::string::npos;
  })) << session->Capture();
  Pause(0.5);
  Press(*session, {"F8"});
  ASSERT_TRUE(session->WaitForText("Remove directory?")) << session->Capture();
  Press(*session, {"y"});
  ASSERT_TRUE(session->WaitUntil([&] { return !fs::exists(world.c() / "BDIR"); }))
      << session->Capture();
  ASSERT_TRUE(session->WaitUntil([&] {
    const std::string screen = session->Capture();
    return screen.find("BDIR") == std::string::npos && screen.find("F1Help") != std::string::npos;
  })) << session->Capture();
  EXPECT_TRUE(fs::exists(world.c() / "NOTES.TXT"));

  session->SendKeys({"C-c"});
  ASSERT_TRUE(session->WaitForText("DONE"));
}

}  // namespace
}  // namespace quorv::e2e
