// The viewer, printing and the disk space box in the built program, in a real
// pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/zentrel/e2e/ZentrelSession.h"

namespace quorv::e2e {
namespace {

void Pause(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The peak resident memory of a process in KB (VmHWM), 0 when unknown.
long PeakMemoryKb(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return 0;
}

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "Line " + std::to_string(i) + "\r\n";
  return text;
}

// Past the title, with the bar on the first file of C:\ (after QUORV).
std::unique_ptr<TmuxSession> StartOnFirstFile(ZentrelWorld& world) {
  auto session = world.Start();
  EXPECT_TRUE(session->WaitForText("Trevalline Plus Ver. 2.5"));
  session->SendKeys({"Space"});
  EXPECT_TRUE(session->WaitForText("F10Sort ON"));
  session->SendKeys({"Down"});
  // Keys typed before the bar is drawn are thrown away, so the test waits before going on.
  Pause(0.3);
  return session;
}

TEST(ViewerE2e, ViewsAFileToItsEndPrintsItAndShowsTheDiskSpace) {
  ZentrelWorld world;
  // The viewer shows the tab as one space, and the printed copy does too (see the checks below).
  world.File("READ.TXT", "tab\there\r\n" + Lines(30));
  auto session = StartOnFirstFile(world);

  session->SendKeys({"M-F1"});
  ASSERT_TRUE(session->WaitForText("Text - ASCII characters"));
  session->SendKeys({"t"});
  ASSERT_TRUE(session->WaitForText("Press the SPACE BAR to scroll . . . or press F1 to Print"));
  EXPECT_NE(session->Capture().find("tab here"), std::string::npos);
  // Twelve presses are enough to scroll the 31 lines to the end, where the prompt changes to the
  // ESC form.
  for (int i = 0; i < 12; ++i) session->SendKeys({"Space"});
  ASSERT_TRUE(session->WaitForText("Press ESC to exit . . . or press F1 to Print"));
  EXPECT_NE(session->Capture().find("Line 30"), std::string::npos);

  Pause(0.3);
  session->SendKeys({"F1"});
  ASSERT_TRUE(session->WaitForText("ESCExit", 8));  // back on the panes after printing
  // Printing writes to printer.txt because QUORV_PRINTER names that file in Environment.
  std::ifstream printed(world.top() / "printer.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(printed)),
                         std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "tab here\r\n" + Lines(30));

  // Pressing t on the panes opens the disk space box.
  session->SendKeys({"t"});
  ASSERT_TRUE(session->WaitForText("Disk space, drive C:"));
  ASSERT_TRUE(session->WaitForText("Press ESC to continue"));
  EXPECT_NE(session->Capture().find("% free disk space"), std::string::npos);
  EXPECT_NE(session->Capture().find("Bytes per sector       512"), std::string::npos);
  session->SendKeys({"Escape"});
  ASSERT_TRUE(session->WaitUntil(
      [&] { return session->Capture().find("Disk space, drive") == std::string::npos; }));
  // Showing the disk space box must not create INFOFILE.DAT in the install directory.
  EXPECT_FALSE(std::filesystem::exists(world.install() / "INFOFILE.DAT"));
  session->SendKeys({"C-c"});
  ASSERT_TRUE(session->WaitForText("DONE"));
}

// A gigabyte file (sparse) opens at once in both views, in constant memory.
TEST(ViewerE2e, AGigabyteFileOpensAtOnce) {
  ZentrelWorld world;
  world.File("HUGE.DAT", "");
  // The empty file is extended to 2^30 = 1073741824 bytes without writing any data.
  std::filesystem::resize_file(world.c() / "HUGE.DAT", std::uintmax_t{1} << 30);
  auto session = StartOnFirstFile(world);
  const std::vector<int> program = ChildrenOf(session->PanePid());
  ASSERT_EQ(program.size(), 1u);
  const long before = PeakMemoryKb(program[0]);

  for (const char* view : {"b", "t"}) {
    session->SendKeys({"M-F1"});
    ASSERT_TRUE(session->WaitForText("Binary - control characters removed"));
    // The timer starts before the view key is sent, so the dialog's pause counts toward the 1.5 s
    // limit.
    const auto start = std::chrono::steady_clock::now();
    session->SendKeys({view});
    ASSERT_TRUE(session->WaitForText("Press the SPACE BAR to scroll"));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (int i = 0; i < 20; ++i) session->SendKeys({"Space"});
    Pause(0.5);
    const long peak = PeakMemoryKb(program[0]);
    std::printf(
        "[ budget ] %s view of 1 GiB: first page on the terminal after %.3f s "
        "(0.3 s of it the dialog's pause); peak memory %ld KB (%ld KB before)\n",
        *view == 'b' ? "binary" : "text", seconds, peak, before);
    EXPECT_LT(seconds, 1.5);
    // VmHWM is a high-water mark, so this also catches any spike during the 20 pages scrolled. The
    // limit is 16 * 1024 = 16384 KB of growth.
    EXPECT_LT(peak - before, 16 * 1024);
    session->SendKeys({"Escape"});
    ASSERT_TRUE(session->WaitForText("ESCExit"));
    // The pause lets the panes settle before the next view's M-F1 is sent.
    Pause(0.6);
  }
  session->SendKeys({"C-c"});
  ASSERT_TRUE(session->WaitForText("DONE"));
}

}  // namespace
}  // namespace quorv::e2e
