// The file manager end to end: the built program in a real pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/zentrel/e2e/ZentrelSession.h"

namespace quorv::e2e {
namespace {

void Pause(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

TEST(ZentrelE2e, BrowsesSortsAndLeavesACleanTerminalOnInterrupt) {
  ZentrelWorld world;
  world.File("WORK/SUB/DEEP.TXT", "deep");
  world.File("WORK/NOTES.TXT", "notes");
  world.File("ZETA.TXT", "z");
  auto session = world.Start("WORK");

  ASSERT_TRUE(session->WaitForText("Trevalline Plus Ver. 2.5"));
  session->SendKeys({"Space"});  // ends the title wait
  ASSERT_TRUE(session->WaitForText("F10Sort ON"));
  ASSERT_TRUE(session->WaitForText("C:\\WORK"));

  // Into the right pane, down to SUB, in, and back up through the parent entry.
  session->SendKeys({"Right"});
  Pause(0.3);
  session->SendKeys({"Down"});
  Pause(0.3);
  session->SendKeys({"Enter"});
  ASSERT_TRUE(session->WaitForText("C:\\WORK\\SUB"));
  ASSERT_TRUE(session->WaitForText("DEEP.TXT"));
  session->SendKeys({"Enter"});  // the bar is on the parent entry
  ASSERT_TRUE(session->WaitForText("NOTES.TXT"));
  EXPECT_EQ(session->Capture().find("C:\\WORK\\SUB"), std::string::npos);

  // F10 turns sorting off and back on; the option file follows.
  session->SendKeys({"F10"});
  ASSERT_TRUE(session->WaitForText("F10SortOFF"));
  session->SendKeys({"F10"});
  ASSERT_TRUE(session->WaitForText("F10Sort ON"));

  // Waiting for a key costs nothing.
  const std::vector<int> program = ChildrenOf(session->PanePid());
  ASSERT_EQ(program.size(), 1u);
  const long before = CpuTicks(program[0]);
  Pause(3);
  EXPECT_LE(CpuTicks(program[0]) - before, 1) << "clock ticks used in 3 s of waiting";

  session->SendKeys({"C-c"});
  ASSERT_TRUE(session->WaitForText("DONE"));
  EXPECT_EQ(world.Read("before"), world.Read("after"));  // terminal modes restored
  EXPECT_EQ(session->Format("#{alternate_on}"), "0");
  EXPECT_EQ(session->Format("#{mouse_any_flag}"), "0");
}

}  // namespace
}  // namespace quorv::e2e
