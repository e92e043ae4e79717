// The terminal backend end to end: quorv-demo in a real pseudo-terminal (tmux),
// typed at with the sequences terminals send.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "tests/TempDir.h"
#include "tests/e2e/TmuxSession.h"

namespace quorv::e2e {
namespace {

namespace fs = std::filesystem;

// The demo's path, which the build supplies as the QUORV_DEMO macro.
const std::string kDemo = QUORV_DEMO;

// Each session runs with LC_ALL=C.UTF-8 unless a test replaces the environment, so the box
// characters do not depend on the host locale.
TmuxSession::Options DemoOptions(std::vector<std::string> command = {kDemo}) {
  TmuxSession::Options options;
  options.command = std::move(command);
  options.environment = {{"LC_ALL", "C.UTF-8"}};
  return options;
}

// Runs the demo from a plain shell that records the terminal modes before and
// after it, as a user's shell would find them. The shell survives Ctrl+C and
// Ctrl+\ (only the demo is meant to die of them) and the demo dumps no core.
const char* const kRecordingShell = R"(trap : INT QUIT
ulimit -c 0
stty -g > "$2/before"
"$1"
echo $? > "$2/status"
stty -g > "$2/after"
stty -a > "$2/after-a"
echo DONE
exec sleep 60)";

// Splits stty -a output into words and drops any trailing semicolon, so a mode such as icanon can
// be found wherever it stands. A cleared mode keeps its leading -, so it stays a separate word.
std::set<std::string> Words(const std::string& text) {
  std::set<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    if (!word.empty() && word.back() == ';') word.pop_back();
    words.insert(word);
  }
  return words;
}

// What a program must leave behind in the terminal: no alternate screen, no
// mouse reports, and (while something still runs there) a visible cursor.
void ExpectTerminalGivenBack(TmuxSession& session) {
  EXPECT_EQ(session.Format("#{alternate_on}"), "0");
  EXPECT_EQ(session.Format("#{mouse_any_flag}#{mouse_button_flag}#{mouse_all_flag}"
                           "#{mouse_standard_flag}#{mouse_sgr_flag}"),
            "00000");
  if (session.Format("#{pane_dead}") == "0") {
    EXPECT_EQ(session.Format("#{cursor_flag}"), "1");
  }
}

// Compares the stty -g state the recording shell saved before and after the demo. The before file
// must not be empty, so that two empty files cannot pass. The listed modes must be set afterwards:
// canonical input, echo, signals, CR-to-NL translation, flow control and output processing.
void ExpectModesRestored(const TempDir& state) {
  EXPECT_FALSE(state.Read("before").empty());
  EXPECT_EQ(state.Read("after"), state.Read("before"));
  const std::set<std::string> modes = Words(state.Read("after-a"));
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "ixon", "opost"}) {
    EXPECT_TRUE(modes.contains(mode)) << mode << " in " << state.Read("after-a");
  }
}

TEST(DemoTest, DrawsTheBoxAndEchoesKeysAndMouse) {
  TmuxSession::Options options = DemoOptions();
  options.environment.emplace_back("QUORV_ESCDELAY", "1000");  // room for a slow machine
  TmuxSession session(options);
  // The demo shows Key: none once it is ready, and each test waits for that before typing
  // anything.
  ASSERT_TRUE(session.WaitForText("Key: none")) << session.Capture();
  const std::string screen = session.Capture();
  // The double-line box corners and edges must appear on screen.
  for (const char* glyph : {"\u2554\u2550\u2550\u2550", "\u2557", "\u2551", "\u255a", "\u255d"}) {
    EXPECT_NE(screen.find(glyph), std::string::npos) << glyph << " in\n" << screen;
  }
  // Yellow on blue (tmux writes its own sequences for the cells' colours).
  const std::string colours = session.Capture(true);
  EXPECT_NE(colours.find("\x1b[93m\x1b[44m"), std::string::npos) << colours;

  struct Typed {
    std::vector<std::string> keys;  // tmux key names, sent in one go
    const char* shown;
  };
  // Each entry is one burst of keys and the code line the demo then shows. Escape followed at once
  // by 5 is read as a single key, while a lone Escape shows 27.
  const Typed typed[] = {
      {{"Up"}, "Key: 0,72 "},   {{"F1"}, "Key: 0,59 "},   {{"M-F5"}, "Key: 0,108 "},
      {{"a"}, "Key: 97 "},      {{"C-F1"}, "Key: 0,94 "}, {{"M-F2"}, "Key: 0,105 "},
      {{"DC"}, "Key: 0,83 "},   {{"Tab"}, "Key: 9 "},     {{"Escape", "5"}, "Key: 0,63 "},
      {{"Home"}, "Key: 0,71 "}, {{"C-F2"}, "Key: 0,95 "}, {{"M-F1"}, "Key: 0,104 "},
      {{"Enter"}, "Key: 13 "},  {{"BSpace"}, "Key: 8 "},  {{"Escape"}, "Key: 27 "},
  };
  for (const Typed& t : typed) {
    session.SendKeys(t.keys);
    EXPECT_TRUE(session.WaitForText(t.shown)) << t.shown << " in\n" << session.Capture();
  }

  // Second ways, typed as a person does: Esc, then the key, as separate reads.
  const std::pair<const char*, const char*> secondWays[] = {
      {"e", "Key: 0,108 "}, {"3", "Key: 0,61 "}, {"i", "Key: 0,94 "}, {"0", "Key: 0,68 "}};
  for (const auto& [key, shown] : secondWays) {
    session.SendKeys({"Escape"});
    // The 100 ms gap makes Esc and the key arrive as separate reads. Because the gap is well
    // inside the 1000 ms QUORV_ESCDELAY, they must still combine into one key.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    session.SendKeys({key});
    EXPECT_TRUE(session.WaitForText(shown)) << "Esc " << key << " in\n" << session.Capture();
  }

  // A click at column 12, row 7, then one with button 2 at 33, 9. The status line echoes the
  // position and the button.
  session.Click(12, 7);
  EXPECT_TRUE(session.WaitForText("Click: 12,7 buttons 1")) << session.Capture();
  session.Click(33, 9, 2);
  EXPECT_TRUE(session.WaitForText("Click: 33,9 buttons 2")) << session.Capture();
  session.SendBytes("\x1b[<35;44;20M");  // the pointer moves, nothing held
  EXPECT_TRUE(session.WaitForText("Mouse: 44,20 buttons 0")) << session.Capture();

  // q quits. The demo must exit with status 0 and leave the terminal as it found it.
  session.SendKeys({"q"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
  ExpectTerminalGivenBack(session);
}

TEST(DemoTest, QuittingGivesTheTerminalBack) {
  // Both ways out, q and two Escapes, are run from the recording shell so that the modes can be
  // compared.
  const std::vector<std::string> quits[] = {{"q"}, {"Escape", "Escape"}};
  for (const auto& quit : quits) {
    TempDir state;
    TmuxSession session(
        DemoOptions({"/bin/sh", "-c", kRecordingShell, "sh", kDemo, state.path().string()}));
    ASSERT_TRUE(session.WaitForText("Key: none")) << session.Capture();
    session.SendKeys(quit);
    // The shell echoes DONE only after saving the status and the modes, so all the files are
    // complete once it shows.
    ASSERT_TRUE(session.WaitForText("DONE")) << session.Capture();
    EXPECT_EQ(state.Read("status"), "0") << quit[0];
    ExpectModesRestored(state);
    ExpectTerminalGivenBack(session);
  }
}

TEST(DemoTest, SignalsAndCrashesGiveTheTerminalBack) {
  struct Ending {
    int signal;
    const char* key;  // typed at the terminal, or nothing: sent with kill
  };
  // Entries with a key send it through the terminal, so the tty raises the signal. The others are
  // sent to the demo with kill.
  const Ending endings[] = {{SIGTERM, nullptr}, {SIGINT, "C-c"},    {SIGQUIT, "C-\\"},
                            {SIGHUP, nullptr},  {SIGSEGV, nullptr}, {SIGABRT, nullptr}};
  for (const Ending& ending : endings) {
    SCOPED_TRACE(strsignal(ending.signal));
    TempDir state;
    TmuxSession session(
        DemoOptions({"/bin/sh", "-c", kRecordingShell, "sh", kDemo, state.path().string()}));
    ASSERT_TRUE(session.WaitForText("Key: none")) << session.Capture();
    session.Click(5, 5);  // a button held when the end comes
    session.SendMouse(5, 5, 0, true);
    ASSERT_TRUE(session.WaitForText("Click: 5,5")) << session.Capture();
    if (ending.key != nullptr) {
      session.SendKeys({ending.key});
    } else {
      // The pane runs the recording shell, and the demo must be its only child.
      const std::vector<int> children = ChildrenOf(session.PanePid());
      ASSERT_EQ(children.size(), 1u);
      kill(children[0], ending.signal);
    }
    ASSERT_TRUE(session.WaitForText("DONE")) << session.Capture();
    // A shell reports a death by signal as 128 plus the signal number, for example 143 for
    // SIGTERM.
    EXPECT_EQ(state.Read("status"), std::to_string(128 + ending.signal));
    ExpectModesRestored(state);
    ExpectTerminalGivenBack(session);
  }
}

TEST(DemoTest, CtrlZStopsAndFgComesBack) {
  // An interactive bash without startup files and with a plain $ prompt gives job control for
  // Ctrl+Z and fg.
  TmuxSession::Options options = DemoOptions({"bash", "--norc", "--noprofile", "-i"});
  options.environment.emplace_back("PS1", "$ ");
  TmuxSession session(options);
  ASSERT_TRUE(session.WaitForText("$")) << session.Capture();
  session.SendText(kDemo);
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Key: none")) << session.Capture();
  // While it runs, the demo holds the alternate screen and has all-motion and SGR mouse reporting
  // on.
  EXPECT_EQ(session.Format("#{alternate_on}#{mouse_all_flag}#{mouse_sgr_flag}"), "111");

  session.SendKeys({"C-z"});
  // Once the demo is stopped, the shell must already have its terminal back.
  ASSERT_TRUE(session.WaitForText("Stopped")) << session.Capture();
  ExpectTerminalGivenBack(session);

  session.SendText("fg");
  session.SendKeys({"Enter"});
  // After fg the demo redraws and turns its modes back on, and keys reach it again.
  ASSERT_TRUE(session.WaitForText("quorv terminal demo")) << session.Capture();
  EXPECT_EQ(session.Format("#{alternate_on}#{mouse_all_flag}#{mouse_sgr_flag}"), "111");
  session.SendKeys({"Up"});
  EXPECT_TRUE(session.WaitForText("Key: 0,72 ")) << session.Capture();
  session.SendKeys({"q"});
  // After q the pane stays alive with bash, so the test waits for the alternate screen to go off
  // instead of waiting for an exit.
  ASSERT_TRUE(session.WaitUntil([&] { return session.Format("#{alternate_on}") == "0"; }));
  ExpectTerminalGivenBack(session);
}

TEST(DemoTest, IdleDemoUsesNoProcessorTime) {
  TmuxSession session(DemoOptions());
  ASSERT_TRUE(session.WaitForText("Key: none")) << session.Capture();
  const int pid = session.PanePid();
  // CpuTicks counts the pane process's CPU time in clock ticks. Allowing at most one tick in two
  // seconds covers timer rounding while still catching any busy wait.
  const long before = CpuTicks(pid);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const long used = CpuTicks(pid) - before;
  EXPECT_LE(used, 1) << "clock ticks of CPU in 2 s of waiting";
  std::printf("[   INFO   ] CPU while waiting 2 s: %ld ticks of %ld per second\n", used,
              sysconf(_SC_CLK_TCK));
}

TEST(DemoTest, SmallTerminalAsksToBeResized) {
  TmuxSession::Options options = DemoOptions();
  // Below 80 x 25 the demo shows only a request to resize. Growing the pane to exactly that size
  // must bring the demo up, and it must then take keys.
  options.columns = 70;
  options.rows = 20;
  TmuxSession session(options);
  ASSERT_TRUE(session.WaitForText("Please make this terminal at least 80 x 25"))
      << session.Capture();
  session.Resize(80, 25);
  EXPECT_TRUE(session.WaitForText("quorv terminal demo")) << session.Capture();
  session.SendKeys({"F2"});
  EXPECT_TRUE(session.WaitForText("Key: 0,60 ")) << session.Capture();
}

TEST(DemoTest, WorksUnderEachTerminalType) {
  struct Terminal {
    const char* term;
    const char* locale;
    const char* corner;  // how the top-left corner of the box shows
    bool mouse;
  };
  // Each TERM and locale pair comes with how the box's top-left corner and the edge next to it
  // should show, and whether mouse reporting should be offered. Under the C locale the box uses +
  // and =.
  const Terminal terminals[] = {
      {"xterm-256color", "C.UTF-8", "\u2554", true},
      {"screen", "C.UTF-8", "\u2554", true},
      {"linux", "C.UTF-8", "\u2554", false},
      {"xterm-256color", "C", "+", true},  // no UTF-8: plain ASCII stand-ins
  };
  for (const Terminal& terminal : terminals) {
    SCOPED_TRACE(std::string(terminal.term) + " " + terminal.locale);
    TmuxSession::Options options = DemoOptions();
    options.term = terminal.term;
    // Replacing the whole environment list makes the locale the one under test.
    options.environment = {{"LC_ALL", terminal.locale}};
    TmuxSession session(options);
    ASSERT_TRUE(session.WaitForText("Key: none")) << session.Capture();
    EXPECT_NE(session.Capture().find(std::string(terminal.corner) +
                                     (terminal.corner[0] == '+' ? "=" : "\u2550")),
              std::string::npos)
        << session.Capture();
    // The demo says the mouse is not available exactly when the case expects no mouse, here for
    // linux.
    EXPECT_EQ(session.Capture().find("Mouse: not available") == std::string::npos, terminal.mouse);
    session.SendKeys({"F1"});
    EXPECT_TRUE(session.WaitForText("Key: 0,59 ")) << session.Capture();
    session.SendKeys({"End"});
    EXPECT_TRUE(session.WaitForText("Key: 0,79 ")) << session.Capture();
    session.SendKeys({"q"});
    ASSERT_TRUE(session.WaitForExit()) << session.Capture();
    ExpectTerminalGivenBack(session);
  }
}

}  // namespace
}  // namespace quorv::e2e
