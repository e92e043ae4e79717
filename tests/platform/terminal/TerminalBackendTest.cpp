#include "platform/terminal/TerminalBackend.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace quorv {
namespace {

// A pseudo-terminal whose far end this test reads, counting what the backend sends.
class PtyTerminal {
 public:
  PtyTerminal(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
      throw std::runtime_error("openpty");
    reader_ = std::thread([this] { Read(); });
  }
  ~PtyTerminal() {
    stop_ = true;
    reader_.join();
    close(slave_);
    close(master_);
  }

  int slave() const { return slave_; }

  // What the backend sent since the last call. A mark written after it comes
  // out behind everything the backend wrote, so the output ends there.
  std::string Take() {
    static constexpr std::string_view kMark = "<<quorv test mark>>";
    EXPECT_EQ(write(slave_, kMark.data(), kMark.size()), static_cast<ssize_t>(kMark.size()));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      {
        std::lock_guard lock(mutex_);
        const std::size_t at = output_.find(kMark);
        if (at != std::string::npos) {
          std::string taken = output_.substr(0, at);
          output_.erase(0, at + kMark.size());
          return taken;
        }
      }
      if (std::chrono::steady_clock::now() > end) {
        ADD_FAILURE() << "the terminal output never arrived";
        return {};
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  void Type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  void Resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
    std::raise(SIGWINCH);  // this process is not the terminal's foreground group
  }

 private:
  void Read() {
    char buffer[4096];
    while (!stop_) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 20) <= 0) continue;
      std::lock_guard lock(mutex_);
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) output_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  int master_ = -1;
  int slave_ = -1;
  std::thread reader_;
  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::string output_;
};

class TerminalBackendTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("QUORV_ESCDELAY", "100", 1);
  }

  static TerminalBackend::Options On(const PtyTerminal& pty, const char* term = "xterm-256color") {
    return TerminalBackend::Options{pty.slave(), pty.slave(), term};
  }

  static Page SamplePage() {
    Page page;
    for (int column = 1; column <= kColumns; ++column) {
      page.at(1, column) = Cell{205, 14, 1};  // a double line, yellow on blue
      page.at(12, column) = Cell{static_cast<std::uint8_t>('A' + column % 26), 7, 0};
    }
    page.at(1, 1).ch = 201;
    return page;
  }
};

TEST_F(TerminalBackendTest, DrawsGlyphsAndSendsOnlyWhatChanged) {
  struct Terminal {
    const char* term;
    Palette palette;
  };
  const Terminal terminals[] = {{"xterm-256color", Palette::kSixteen},
                                {"tmux-256color", Palette::kSixteen},
                                {"screen", Palette::kEight},
                                {"linux", Palette::kEight}};
  for (const Terminal& terminal : terminals) {
    SCOPED_TRACE(terminal.term);
    PtyTerminal pty(25, 80);
    TerminalBackend backend(On(pty, terminal.term));
    EXPECT_TRUE(backend.utf8());
    EXPECT_EQ(backend.palette(), terminal.palette);
    pty.Take();

    Page page = SamplePage();
    backend.Present(page, 0, 0, 0);
    const std::string first = pty.Take();
    EXPECT_NE(first.find("\u2554\u2550\u2550"), std::string::npos);  // ╔══

    backend.Present(page, 0, 0, 0);
    EXPECT_EQ(pty.Take(), "") << "an unchanged page sends nothing";

    page.at(12, 40) = Cell{186, 15, 4};  // one cell: ║ in bright white on red
    backend.Present(page, 0, 0, 0);
    const std::string one = pty.Take();
    EXPECT_NE(one.find("\u2551"), std::string::npos);
    EXPECT_LT(one.size(), 64u) << testing::PrintToString(one);
    std::printf("[   INFO   ] %s: one changed cell sent %zu bytes: %s\n", terminal.term, one.size(),
                testing::PrintToString(one).c_str());

    page.at(12, 40) = Cell{'x', 7, 0};  // the cursor showing up costs little too
    backend.Present(page, 0, 5, 10);
    EXPECT_LT(pty.Take().size(), 64u);
  }
}

TEST_F(TerminalBackendTest, ReadsKeysAndMouseAndWaitsWithoutInput) {
  PtyTerminal pty(25, 80);
  TerminalBackend backend(On(pty));
  EXPECT_TRUE(backend.HasMouse());
  const std::string start = pty.Take();
  EXPECT_NE(start.find("\x1b[?1003h"), std::string::npos);
  EXPECT_NE(start.find("\x1b[?1006h"), std::string::npos);

  pty.Type("\x1b[A\x1b[<0;7;3Mz");
  EXPECT_EQ(backend.Wait(1), InputEvent(KeyEvent{0, 72}));
  EXPECT_EQ(backend.Wait(1), InputEvent(MouseEvent{7, 3, 1}));
  EXPECT_EQ(backend.Wait(1), InputEvent(KeyEvent{'z', 0}));

  const double before = backend.Monotonic();
  EXPECT_FALSE(backend.Wait(0.2).has_value());
  EXPECT_GE(backend.Monotonic() - before, 0.19);
  EXPECT_LT(backend.Monotonic() - before, 1.0);
  EXPECT_FALSE(backend.Wait(0).has_value());

  pty.Type("\x1b");  // a lone Esc comes once the escape window (100 ms here) passed
  EXPECT_FALSE(backend.Wait(0.02).has_value());
  EXPECT_EQ(backend.Wait(1), InputEvent(KeyEvent{27, 0}));

  pty.Type("\x13");  // Ctrl+S is a key, not flow control
  EXPECT_EQ(backend.Wait(1), InputEvent(KeyEvent{19, 0}));
}

TEST_F(TerminalBackendTest, SmallTerminalShowsAMessageUntilResized) {
  PtyTerminal pty(20, 70);
  TerminalBackend backend(On(pty));
  backend.Present(SamplePage(), 0, 0, 0);
  const std::string message = pty.Take();
  EXPECT_NE(message.find("Please make this terminal at least 80 x 25"), std::string::npos);
  EXPECT_EQ(message.find("\u2550"), std::string::npos);

  pty.Resize(30, 100);
  EXPECT_FALSE(backend.Wait(0).has_value());
  const std::string page = pty.Take();
  EXPECT_NE(page.find("\u2554\u2550"), std::string::npos);
  EXPECT_NE(page.find("\x1b[44m"), std::string::npos) << "row 1 on blue";

  backend.Present(SamplePage(), 4, 0, 0);  // a red surround
  EXPECT_NE(pty.Take().find("\x1b[41m"), std::string::npos);
}

TEST_F(TerminalBackendTest, GivesTheTerminalBackOnDestructionAndSuspend) {
  PtyTerminal pty(25, 80);
  termios before{};
  tcgetattr(pty.slave(), &before);
  {
    TerminalBackend backend(On(pty));
    termios during{};
    tcgetattr(pty.slave(), &during);
    EXPECT_FALSE(during.c_lflag & ICANON);
    EXPECT_FALSE(during.c_lflag & ECHO);
    EXPECT_TRUE(during.c_lflag & ISIG) << "Ctrl+C still interrupts";
    EXPECT_FALSE(during.c_iflag & IXON);
    backend.Present(SamplePage(), 0, 0, 0);
    pty.Take();

    backend.Suspend();
    termios suspended{};
    tcgetattr(pty.slave(), &suspended);
    EXPECT_TRUE(suspended.c_lflag & ICANON);
    const std::string left = pty.Take();
    EXPECT_NE(left.find("\x1b[?1003l"), std::string::npos);
    EXPECT_NE(left.find("\x1b[?1049l"), std::string::npos);
    const std::string carried = left.substr(left.find("\x1b[?1049l"));
    EXPECT_NE(carried.find("\u2554\u2550\u2550"), std::string::npos) << "the page's text stays";
    EXPECT_NE(carried.find("\r\nBCDEFGHIJ"), std::string::npos);

    backend.Resume();
    const std::string back = pty.Take();
    EXPECT_NE(back.find("\x1b[?1049h"), std::string::npos);
    EXPECT_NE(back.find("\x1b[?1003h"), std::string::npos);
    EXPECT_NE(back.find("\u2554\u2550"), std::string::npos) << "everything drawn again";
  }
  termios after{};
  tcgetattr(pty.slave(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  const std::string last = pty.Take();
  EXPECT_NE(last.find("\x1b[?1000l"), std::string::npos);
  EXPECT_NE(last.find("\x1b[?1049l"), std::string::npos);
}

// A program that calls exit() never runs the backend's destructor.
TEST_F(TerminalBackendTest, ExitWithoutUnwindingStillGivesTheTerminalBack) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  termios before{};
  tcgetattr(slave, &before);
  const pid_t child = fork();  // before any thread of this test starts
  ASSERT_GE(child, 0);
  if (child == 0) {
    TerminalBackend backend(TerminalBackend::Options{slave, slave, "xterm-256color"});
    std::exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  termios after{};
  tcgetattr(slave, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  std::string output(8192, '\0');
  const ssize_t n = read(master, output.data(), output.size());
  ASSERT_GT(n, 0);
  output.resize(static_cast<std::size_t>(n));
  const std::size_t mouseOn = output.find("\x1b[?1003h");
  const std::size_t mouseOff = output.rfind("\x1b[?1003l");
  ASSERT_NE(mouseOn, std::string::npos);
  ASSERT_NE(mouseOff, std::string::npos);
  EXPECT_GT(mouseOff, mouseOn);
  EXPECT_NE(output.find("\x1b[?1049l", mouseOff), std::string::npos);
  close(slave);
  close(master);
}

TEST_F(TerminalBackendTest, LinuxConsoleHasNoMouseAndTunesItsBell) {
  PtyTerminal pty(25, 80);
  {
    TerminalBackend backend(On(pty, "linux"));
    EXPECT_FALSE(backend.HasMouse());
    EXPECT_EQ(backend.palette(), Palette::kEight);
    EXPECT_EQ(pty.Take().find("\x1b[?1000h"), std::string::npos);
    backend.Sound(440, 0.5);
    EXPECT_EQ(pty.Take(), "\x1b[10;440]\x1b[11;500]\a");
  }
  EXPECT_NE(pty.Take().find("\x1b[10]\x1b[11]"), std::string::npos) << "bell defaults back";
}

TEST_F(TerminalBackendTest, OtherTerminalsRingTheBellOncePerSound) {
  PtyTerminal pty(25, 80);
  TerminalBackend backend(On(pty));
  pty.Take();
  backend.Sound(800, 2.0);
  EXPECT_EQ(pty.Take(), "\a");
  backend.Sound(20, 1.0);  // below the speaker's range: silence
  EXPECT_EQ(pty.Take(), "");
}

TEST_F(TerminalBackendTest, RefusesWhatIsNoTerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_THROW(TerminalBackend(TerminalBackend::Options{fds[0], fds[1], "xterm"}),
               std::runtime_error);
  PtyTerminal pty(25, 80);
  EXPECT_THROW(TerminalBackend(On(pty, "no-such-terminal-type")), std::runtime_error);
  EXPECT_THROW(TerminalBackend(On(pty, "dumb")), std::runtime_error);
  close(fds[0]);
  close(fds[1]);
  TerminalBackend works(On(pty));  // a failed start leaves nothing behind
}

}  // namespace
}  // namespace quorv
