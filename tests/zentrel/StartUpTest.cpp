#include <gtest/gtest.h>

#include <fstream>

#include "tests/zentrel/ZentrelHarness.h"

namespace quorv::zentrel::testing {
namespace {

void MakeSampleDisk(TempDrives& d) {
  d.File("AUTOEXEC.BAT", "@ECHO OFF\r\n");
  d.File("COMMAND.COM", std::string(1000, 'c'));
  d.File("readme.txt", "hello");
  d.Dir("WORK/SUB");
  d.File("WORK/NOTES.TXT", "notes");
  d.Dir("DOS");
  d.FixTimes();
}

TEST(ZentrelStartUp, MainScreenAfterTheTitleWait) {
  ZentrelHarness h("C:\\WORK\\SUB");
  MakeSampleDisk(h.drives);
  h.backend.Idle(6);
  EXPECT_FALSE(h.Run());
  EXPECT_EQ(h.z.s.LeftPath, "C:\\");
  EXPECT_EQ(h.z.s.RightPath, "C:\\WORK\\SUB");
  ExpectGolden("startup.txt", h.ScreenText());
}

}  // namespace
}  // namespace quorv::zentrel::testing
