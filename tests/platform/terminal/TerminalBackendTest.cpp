/*
 * Tests the terminal backend by running it on a real pseudo-terminal and checking the bytes it
 * writes and the events it returns. PtyTerminal opens the pair and starts a reader thread on the
 * master end. That thread collects everything the backend writes to the slave and answers the
 * backend's start-up queries through AnswersTo, as a terminal would. Take returns the collected
 * output up to a marker, Type feeds input, and Resize changes the window. Tests that need the
 * process to die fork a child before any thread exists. RunChild then drives that child, answering
 * its queries and acting once the keyboard flags are pushed.
 */
#include "platform/terminal/TerminalBackend.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace quorv {
namespace {

// What a terminal answers to the backend's start-up queries.
struct Answers {
  bool deviceAttributes = true;   // CSI c, which every real terminal answers
  bool keyboardProtocol = false;  // CSI ? u
  int kind = 41;                  // CSI > c: 41 is xterm, 83 GNU screen
};

// The answers to the queries found in what the backend sent; `seen` keeps a
// query cut in two between reads.
std::string AnswersTo(std::string& seen, std::string_view output, const Answers& answers) {
  // Each call appends the new output and scans from every ESC in the buffer, so a query split
  // across two reads still matches once its tail arrives.
  seen.append(output);
  std::string reply;
  for (std::size_t at = seen.find('\x1b'); at != std::string::npos;
       at = seen.find('\x1b', at + 1)) {
    const std::string_view rest = std::string_view(seen).substr(at);
    // Replies are appended in the order the queries appear, so one read holding all three queries
    // gets all three answers in one write.
    if (rest.starts_with("\x1b[?u") && answers.keyboardProtocol) reply += "\x1b[?0u";
    if (rest.starts_with("\x1b[>c") && answers.deviceAttributes) {
      // The kind goes back as the first number of the secondary attributes reply; the
      // keyboard-protocol test sends 1 and expects terminalKind to become 1.
      reply += "\x1b[>" + std::to_string(answers.kind) + ";400;0c";
    }
    if (rest.starts_with("\x1b[c") && answers.deviceAttributes) reply += "\x1b[?62;22c";
  }
  // Only the last four bytes are kept, enough to finish a cut-off query on the next call. For
  // example, a 10-byte buffer loses its first 6, and a 3-byte one keeps all 3.
  seen.erase(0, seen.size() > 4 ? seen.size() - 4 : 0);
  return reply;
}

// A pseudo-terminal whose far end this test reads, counting what the backend
// sends and answering its queries.
class PtyTerminal {
 public:
  // The window size is set when the pair is opened, so the backend reads these rows and columns at
  // start. A failing openpty throws before the reader thread exists.
  PtyTerminal(int rows, int columns, Answers answers = {}) : answers_(answers) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
      throw std::runtime_error("openpty");
    reader_ = std::thread([this] { Read(); });
  }
  // The reader polls with a 20 ms timeout, so it sees stop_ and ends soon. The descriptors are
  // closed only after join, so the thread never reads a closed one.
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

  // Writing to the master makes the bytes arrive as input on the slave, where the backend reads
  // them.
  void Type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // TIOCSWINSZ on the master sets the size the slave reports. The signal is raised by hand because
  // the kernel sends SIGWINCH only to the terminal's foreground process group.
  void Resize(int rows, int columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
    std::raise(SIGWINCH);  // this process is not the terminal's foreground group
  }

 private:
  // The mutex is held across read and append, so Take never sees half a chunk. Answers go out from
  // this thread while the test thread may be blocked in the backend's wait.
  void Read() {
    char buffer[4096];
    while (!stop_) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 20) <= 0) continue;
      std::lock_guard lock(mutex_);
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) continue;
      output_.append(buffer, static_cast<std::size_t>(n));
      const std::string reply =
          AnswersTo(seen_, std::string_view(buffer, static_cast<std::size_t>(n)), answers_);
      if (!reply.empty() && write(master_, reply.data(), reply.size()) < 0) {
        ADD_FAILURE() << "cannot answer the terminal queries";
      }
    }
  }

  Answers answers_;
  // Touched only by the reader thread, so it needs no lock.
  std::string seen_;
  int master_ = -1;
  int slave_ = -1;
  std::thread reader_;
  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  // Guarded by mutex_; shared between the reader thread and Take.
  std::string output_;
};

class TerminalBackendTest : public testing::Test {
 protected:
  // A UTF-8 locale makes the backend write box characters as UTF-8, which the tests search for.
  // The escape delay of 100 ms is the window the timing checks below rely on.
  void SetUp() override {
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("QUORV_ESCDELAY", "100", 1);
  }

  // The backend reads and writes the same slave descriptor.
  static TerminalBackend::Options On(const PtyTerminal& pty, const char* term = "xterm-256color") {
    return TerminalBackend::Options{pty.slave(), pty.slave(), term};
  }

  // Row 1 is a double line with a corner at column 1. In row 12, column c holds 'A' + c % 26:
  // column 1 gives 'B', column 2 'C', and so on, which the suspend test finds as "BCDEFGHIJ" after
  // a line break.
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
  // Palette checks: screen and linux are expected to get eight colours, the other two sixteen.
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
    // The start-up output is discarded so the first Take holds only the first page.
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
    // The 64-byte bound shows that one changed cell is sent alone, not as a repainted row or page.
    EXPECT_LT(one.size(), 64u) << testing::PrintToString(one);
    std::printf("[   INFO   ] %s: one changed cell sent %zu bytes: %s\n", terminal.term, one.size(),
                testing::PrintToString(one).c_str());

    page.at(12, 40) = Cell{'x', 7, 0};  // the cursor showing up costs little too
    // The nonzero last two arguments bring the cursor in; that change, plus one cell, must stay
    // small too.
    backend.Present(page, 0, 5, 10);
    EXPECT_LT(pty.Take().size(), 64u);
  }
}

TEST_F(TerminalBackendTest, ReadsKeysAndMouseAndWaitsWithoutInput) {
  PtyTerminal pty(25, 80);
  TerminalBackend backend(On(pty));
  EXPECT_TRUE(backend.HasMouse());
  const std::string start = pty.Take();
  // Any-motion tracking and SGR-encoded mouse reports are both turned on at start.
  EXPECT_NE(start.find("\x1b[?1003h"), std::string::npos);
  EXPECT_NE(start.find("\x1b[?1006h"), std::string::npos);

  // Three inputs in one write come out one per Wait, in order.
  pty.Type("\x1b[A\x1b[<0;7;3Mz");
  EXPECT_EQ(backend.Wait(1), InputEvent(KeyEvent{0, 72}));
  EXPECT_EQ(backend.Wait(1), InputEvent(MouseEvent{7, 3, 1}));
  EXPECT_EQ(backend.Wait(1), InputEvent(KeyEvent{'z', 0}));

  const double before = backend.Monotonic();
  EXPECT_FALSE(backend.Wait(0.2).has_value());
  // The bounds allow scheduling slack: at least 0.19 s for a 0.2 s wait and well under 1 s.
  EXPECT_GE(backend.Monotonic() - before, 0.19);
  EXPECT_LT(backend.Monotonic() - before, 1.0);
  EXPECT_FALSE(backend.Wait(0).has_value());

  pty.Type("\x1b");  // a lone Esc comes once the escape window (100 ms here) passed
  // 0.02 s is shorter than the 100 ms escape window, so the lone Esc is still held back; the next
  // Wait outlasts the window.
  EXPECT_FALSE(backend.Wait(0.02).has_value());
  EXPECT_EQ(backend.Wait(1), InputEvent(KeyEvent{27, 0}));

  // With IXON on, this byte would stop output instead of arriving; the restore test checks that
  // IXON is off.
  pty.Type("\x13");  // Ctrl+S is a key, not flow control
  EXPECT_EQ(backend.Wait(1), InputEvent(KeyEvent{19, 0}));
}

TEST_F(TerminalBackendTest, SmallTerminalShowsAMessageUntilResized) {
  // 20 x 70 is below the 80 x 25 minimum, so a message is drawn in place of the page and no box
  // character appears.
  PtyTerminal pty(20, 70);
  TerminalBackend backend(On(pty));
  backend.Present(SamplePage(), 0, 0, 0);
  const std::string message = pty.Take();
  EXPECT_NE(message.find("Please make this terminal at least 80 x 25"), std::string::npos);
  EXPECT_EQ(message.find("\u2550"), std::string::npos);

  pty.Resize(30, 100);
  // Waiting processes the resize and redraws the last page without a new Present call; 44 is the
  // blue background of row 1.
  EXPECT_FALSE(backend.Wait(0).has_value());
  const std::string page = pty.Take();
  EXPECT_NE(page.find("\u2554\u2550"), std::string::npos);
  EXPECT_NE(page.find("\x1b[44m"), std::string::npos) << "row 1 on blue";

  // The second argument colours the surround shown on a terminal bigger than the page; 4 comes out
  // as red background 41.
  backend.Present(SamplePage(), 4, 0, 0);  // a red surround
  EXPECT_NE(pty.Take().find("\x1b[41m"), std::string::npos);
}

TEST_F(TerminalBackendTest, GivesTheTerminalBackOnDestructionAndSuspend) {
  PtyTerminal pty(25, 80);
  termios before{};
  // Saved so the flags after destruction can be compared with the starting ones.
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

    // Suspend restores canonical mode, ends mouse tracking and leaves the alternate screen. It
    // then writes the page's text on the normal screen, so the shell below still shows it.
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

    // Resume goes back to the alternate screen, turns tracking on again and redraws everything.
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
  // On destruction tracking mode 1000 is turned off and the alternate screen is left.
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
  // No PtyTerminal is used here, so no thread exists when forking. std::exit runs exit-time
  // handlers but not the backend's destructor, so the restore must happen in such a handler.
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
  std::string output;  // all the child wrote, which may take more than one read
  // Reads until 50 ms pass with no data, since the child's output may arrive in several pieces.
  for (pollfd fd{master, POLLIN, 0}; poll(&fd, 1, 50) > 0;) {
    char buffer[4096];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
  }
  const std::size_t mouseOn = output.find("\x1b[?1003h");
  const std::size_t mouseOff = output.rfind("\x1b[?1003l");
  ASSERT_NE(mouseOn, std::string::npos);
  ASSERT_NE(mouseOff, std::string::npos);
  EXPECT_GT(mouseOff, mouseOn);
  // Leaving the alternate screen must come after the last mouse-off.
  EXPECT_NE(output.find("\x1b[?1049l", mouseOff), std::string::npos);
  close(slave);
  close(master);
}

// Where each of the needles last occurs in the text (npos when never).
std::size_t LastOf(const std::string& text, std::string_view needle) {
  return text.rfind(needle);
}

TEST_F(TerminalBackendTest, SpeaksTheKeyboardProtocolWhereTheTerminalDoes) {
  // This terminal answers all three queries and reports the keyboard protocol, with kind 1.
  PtyTerminal pty(25, 80, Answers{true, true, 1});
  {
    TerminalBackend backend(On(pty));
    EXPECT_TRUE(backend.keyboardProtocol());
    const std::string start = pty.Take();
    EXPECT_NE(start.find("\x1b[?u\x1b[>c\x1b[c"), std::string::npos) << "the queries";
    ASSERT_NE(start.find("\x1b[>1u"), std::string::npos) << "flag 1 pushed";
    // The flags are pushed after entering the alternate screen, so the stack entry belongs to that
    // screen.
    EXPECT_GT(start.find("\x1b[>1u"), start.find("\x1b[?1049h")) << "on the alternate screen";

    // Esc reported by the protocol acts at once (the escape window is 100 ms here).
    pty.Type("\x1b[27u");
    const double before = backend.Monotonic();
    EXPECT_EQ(backend.Wait(1), InputEvent(KeyEvent{27, 0}));
    // Under the protocol, Esc arrives as a full sequence, so it must come back well inside the 100
    // ms window.
    EXPECT_LT(backend.Monotonic() - before, 0.08);  // not the escape window of 0.1 s
    pty.Type("\x1b[118;3u\x1b[1;5Q\x1b[13;2u");     // Alt+V, Ctrl+F2, Shift+Enter
    EXPECT_EQ(backend.Wait(1), InputEvent(KeyEvent{0, 104}));
    EXPECT_EQ(backend.Wait(1), InputEvent(KeyEvent{0, 95}));
    EXPECT_EQ(backend.Wait(1), InputEvent(KeyEvent{13, 0}));

    backend.Suspend();  // a shell gets the terminal as it was
    const std::string left = pty.Take();
    ASSERT_NE(left.find("\x1b[<u"), std::string::npos);
    // The flags are popped before the alternate screen is left and pushed again only after it is
    // re-entered.
    EXPECT_LT(left.find("\x1b[<u"), left.find("\x1b[?1049l")) << "popped where it was pushed";
    backend.Resume();
    const std::string back = pty.Take();
    ASSERT_NE(back.find("\x1b[>1u"), std::string::npos);
    EXPECT_GT(back.find("\x1b[>1u"), back.find("\x1b[?1049h"));
  }
  const std::string last = pty.Take();
  ASSERT_NE(last.find("\x1b[<u"), std::string::npos);
  EXPECT_LT(last.find("\x1b[<u"), last.find("\x1b[?1049l"));
}

// With only device attributes answered, the start must finish under 0.8 of kReplyWait, so the
// backend cannot sit out the full wait. With no answers at all it may take the whole wait plus
// 0.15 s of slack.
TEST_F(TerminalBackendTest, ATerminalWithoutTheProtocolIsFoundOutAtOnce) {
  struct Case {
    const char* what;
    Answers answers;
    double atMost;  // seconds the start may take
  } cases[] = {
      {"answers the device attributes only", Answers{true, false, 41},
       TerminalBackend::kReplyWait * 0.8},
      {"answers nothing at all", Answers{false, false, 41}, TerminalBackend::kReplyWait + 0.15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PtyTerminal pty(25, 80, c.answers);
    const auto start = std::chrono::steady_clock::now();
    TerminalBackend backend(On(pty));
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(took, c.atMost);
    EXPECT_FALSE(backend.keyboardProtocol());
    EXPECT_EQ(pty.Take().find("\x1b[>1u"), std::string::npos);
    // Without the protocol, a lone Esc is still held back for the escape window, so a 0.05 s wait
    // gets nothing.
    pty.Type("\x1b");  // a lone Esc still waits for the key of a second way
    EXPECT_FALSE(backend.Wait(0.05).has_value());
    EXPECT_EQ(backend.Wait(1), InputEvent(KeyEvent{27, 0}));
  }
}

// GNU screen holds a lone Esc back while mouse tracking is on: there the mouse
// stays off, and Esc typed just before F2 stays Esc and F2.
TEST_F(TerminalBackendTest, UnderGnuScreenTheMouseStaysOff) {
  // Kind 83 with TERM screen: the mouse is left off, and Esc sent together with F2 decodes as two
  // keys.
  PtyTerminal pty(25, 80, Answers{true, false, 83});
  TerminalBackend backend(On(pty, "screen"));
  EXPECT_FALSE(backend.HasMouse());
  EXPECT_EQ(pty.Take().find("\x1b[?1000h"), std::string::npos);
  pty.Type("\x1b\x1bOQ");
  EXPECT_EQ(backend.Wait(1), InputEvent(KeyEvent{27, 0}));
  EXPECT_EQ(backend.Wait(1), InputEvent(KeyEvent{0, 60}));
}

// A backend in a child process, on a pseudo-terminal that speaks the keyboard
// protocol. `body` runs in the child; once the flags are pushed, `then` acts on
// it (a key, a signal). What the child sent, and how it ended, come back.
struct ChildRun {
  int status = 0;
  std::string output;
};
// The child sets its core-file limit to zero because several cases crash or abort it. It then runs
// body and ends with _exit(0), which skips exit-time handlers. The parent polls every 20 ms,
// answers queries as a protocol-speaking terminal, and calls then once after the push appears. It
// stops when the child ends, or kills it after 10 s.
ChildRun RunChild(const std::function<void(int slave)>& body,
                  const std::function<void(pid_t child, int master)>& then) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
  const pid_t child = fork();  // before any thread of this test starts
  if (child == 0) {
    struct rlimit none {};
    setrlimit(RLIMIT_CORE, &none);
    body(slave);
    _exit(0);
  }
  ChildRun run;
  std::string seen;
  bool acted = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 20) > 0) {
      char buffer[4096];
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n > 0) {
        const std::string_view chunk(buffer, static_cast<std::size_t>(n));
        run.output.append(chunk);
        const std::string reply = AnswersTo(seen, chunk, Answers{true, true, 1});
        if (!reply.empty()) {
          EXPECT_GT(write(master, reply.data(), reply.size()), 0);
        }
      }
    }
    if (!acted && run.output.find("\x1b[>1u") != std::string::npos) {
      acted = true;
      then(child, master);
    }
    if (waitpid(child, &run.status, WNOHANG) == child) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &run.status, 0);
      ADD_FAILURE() << "the child did not end";
      break;
    }
  }
  // Collects whatever the child wrote that was not read before it ended.
  for (pollfd fd{master, POLLIN, 0}; poll(&fd, 1, 50) > 0;) {  // what is left in the pty
    char buffer[4096];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    run.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(slave);
  close(master);
  return run;
}

// The keyboard flags come off the terminal's stack on every way out: a normal
// end, exit() without unwinding, signals, a crash, and Ctrl+C, which the
// protocol reports as a key and which still interrupts.
TEST_F(TerminalBackendTest, TheKeyboardFlagsArePoppedOnEveryWayOut) {
  // Waiting up to 10 s keeps the backend alive and reading while the signal or key from then
  // arrives.
  const auto waitForKeys = [](int slave) {
    TerminalBackend backend(TerminalBackend::Options{slave, slave, "xterm-256color"});
    backend.Present(Page{}, 0, 0, 0);
    backend.Wait(10);
  };
  const auto nothing = [](pid_t, int) {};
  // Returns a callback that sends the given signal to the child.
  const auto signal = [](int number) {
    return [number](pid_t child, int) { kill(child, number); };
  };
  struct Case {
    const char* what;
    std::function<void(int)> body;
    std::function<void(pid_t, int)> then;
    int endingSignal;  // 0: exits with status 0
  } cases[] = {
      {"normal end",
       [](int slave) {
         TerminalBackend backend({slave, slave, "xterm-256color"});
       },
       nothing, 0},
      {"exit() without unwinding",
       [](int slave) {
         TerminalBackend backend({slave, slave, "xterm-256color"});
         std::exit(0);
       },
       nothing, 0},
      {"SIGINT", waitForKeys, signal(SIGINT), SIGINT},
      {"SIGTERM", waitForKeys, signal(SIGTERM), SIGTERM},
      {"SIGHUP", waitForKeys, signal(SIGHUP), SIGHUP},
      {"SIGQUIT", waitForKeys, signal(SIGQUIT), SIGQUIT},
      {"a crash (SIGSEGV)", waitForKeys, signal(SIGSEGV), SIGSEGV},
      {"abort()",
       [](int slave) {
         TerminalBackend backend({slave, slave, "xterm-256color"});
         std::abort();
       },
       nothing, SIGABRT},
      {"Ctrl+C as a key", waitForKeys,
       [](pid_t, int master) { EXPECT_EQ(write(master, "\x1b[99;5u", 7), 7); }, SIGINT},
      {"Ctrl+\\ as a key", waitForKeys,
       [](pid_t, int master) { EXPECT_EQ(write(master, "\x1b[92;5u", 7), 7); }, SIGQUIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ChildRun run = RunChild(c.body, c.then);
    if (c.endingSignal == 0) {
      EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0);
    } else {
      EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == c.endingSignal);
    }
    // Last occurrences are compared, so a pop after a later push would fail. The pop must follow
    // the push, leaving the alternate screen must follow the pop, and a clear must follow the
    // push.
    const std::size_t pushed = LastOf(run.output, "\x1b[>1u");
    const std::size_t popped = LastOf(run.output, "\x1b[<u");
    ASSERT_NE(pushed, std::string::npos);
    ASSERT_NE(popped, std::string::npos) << testing::PrintToString(run.output);
    EXPECT_GT(popped, pushed);
    EXPECT_GT(LastOf(run.output, "\x1b[?1049l"), popped) << "popped before leaving the screen";
    EXPECT_GT(LastOf(run.output, "\x1b[H\x1b[2J"), pushed) << "what was drawn is cleared";
  }
}

TEST_F(TerminalBackendTest, LinuxConsoleHasNoMouseAndTunesItsBell) {
  PtyTerminal pty(25, 80);
  {
    TerminalBackend backend(On(pty, "linux"));
    EXPECT_FALSE(backend.HasMouse());
    EXPECT_EQ(backend.palette(), Palette::kEight);
    EXPECT_EQ(pty.Take().find("\x1b[?1000h"), std::string::npos);
    backend.Sound(440, 0.5);
    // On the Linux console the bell's pitch in Hz and length in milliseconds are set before
    // ringing: 0.5 s becomes 500.
    EXPECT_EQ(pty.Take(), "\x1b[10;440]\x1b[11;500]\a");
  }
  // The destructor sends both settings with no value, restoring the console's default bell.
  EXPECT_NE(pty.Take().find("\x1b[10]\x1b[11]"), std::string::npos) << "bell defaults back";
}

TEST_F(TerminalBackendTest, OtherTerminalsRingTheBellOncePerSound) {
  PtyTerminal pty(25, 80);
  TerminalBackend backend(On(pty));
  pty.Take();
  backend.Sound(800, 2.0);
  // Here the frequency and duration only decide whether one BEL goes out; 2 s still gives a single
  // byte.
  EXPECT_EQ(pty.Take(), "\a");
  backend.Sound(20, 1.0);  // below the speaker's range: silence
  EXPECT_EQ(pty.Take(), "");
}

TEST_F(TerminalBackendTest, RefusesWhatIsNoTerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // A pipe is no terminal, so construction throws; an unknown TERM and "dumb" throw as well.
  EXPECT_THROW(TerminalBackend(TerminalBackend::Options{fds[0], fds[1], "xterm"}),
               std::runtime_error);
  PtyTerminal pty(25, 80);
  EXPECT_THROW(TerminalBackend(On(pty, "no-such-terminal-type")), std::runtime_error);
  EXPECT_THROW(TerminalBackend(On(pty, "dumb")), std::runtime_error);
  close(fds[0]);
  close(fds[1]);
  // Constructing on the same pty after these failures must still succeed.
  TerminalBackend works(On(pty));  // a failed start leaves nothing behind
}

}  // namespace
}  // namespace quorv
