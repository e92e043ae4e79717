// The file manager on the terminals a user may have, each rendered by libvterm
// behind a pseudo-terminal with its TERM set: one that speaks the keyboard
// enhancement protocol, monochrome and keyboard-poor ones (vt100), one without
// an alternate screen, none at all; and GNU screen run inside tmux.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/PtySession.h"
#include "tests/zentrel/e2e/ZentrelSession.h"

namespace quorv::e2e {
namespace {

using bench::PtySession;
using bench::VirtualTerminal;
using Look = VirtualTerminal::Look;

std::unique_ptr<PtySession> StartIn(ZentrelWorld& world, const std::string& start,
                                    std::optional<std::string> term,
                                    VirtualTerminal::Options terminal = {}) {
  PtySession::Options options;
  options.command = {std::string(QUORV_BIN) + "/zentrel"};
  options.environment = world.Environment();
  options.directory = (world.c() / start).string();
  options.term = std::move(term);
  options.terminal = terminal;
  return std::make_unique<PtySession>(options);
}

// Lets time pass while the program's output is still read.
void Idle(PtySession& session, double seconds) {
  session.WaitUntil([] { return false; }, seconds);
}

// The main screen, past the title, with the bar drawn (keys typed before that
// are thrown away).
void ToMainScreen(PtySession& session, const std::string& shown = "NOTES.TXT") {
  ASSERT_TRUE(session.WaitForText("Trevalline Plus Ver. 2.5")) << session.Text();
  session.terminal().Key("Space");
  ASSERT_TRUE(session.WaitForText("F10Sort")) << session.Text();
  ASSERT_TRUE(session.WaitForText(shown)) << session.Text();
  Idle(session, 0.5);
}

// Keys with a pause after each, as a person types them.
void Keys(PtySession& session, const std::vector<std::string>& keys, double gap = 0.4) {
  for (const std::string& key : keys) {
    ASSERT_TRUE(session.terminal().Key(key)) << key;
    Idle(session, gap);
  }
}

// The row (1-based) on which the right pane (columns 42-80) shows the text; 0 when none.
int RightPaneRow(PtySession& session, const std::string& text) {
  std::istringstream lines(session.Text());
  std::string line;
  for (int row = 1; std::getline(lines, line); ++row) {
    // The text is UTF-8: the right pane starts after the second of the two
    // vertical lines in the middle.
    const std::size_t middle = line.find("\u2502\u2502");
    const std::size_t at = line.find(text, middle == std::string::npos ? 0 : middle);
    if (middle != std::string::npos && at != std::string::npos) return row;
  }
  return 0;
}

// The first process below pid (at any depth) that runs under the name.
int Descendant(int pid, const std::string& name) {
  for (int child : ChildrenOf(pid)) {
    std::ifstream comm("/proc/" + std::to_string(child) + "/comm");
    std::string command;
    std::getline(comm, command);
    if (command == name) return child;
    if (const int found = Descendant(child, name); found > 0) return found;
  }
  return -1;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// From Esc to the exit menu on the screen.
double EscLatency(PtySession& session) {
  const auto start = std::chrono::steady_clock::now();
  session.terminal().Key("Escape");
  EXPECT_TRUE(session.WaitForText("Exit To")) << session.Text();
  const double seconds = SecondsSince(start);
  session.terminal().Key("Escape");  // Esc in the menu closes it
  EXPECT_TRUE(session.WaitUntil([&] {
    return session.Text().find("Exit To") == std::string::npos;
  })) << session.Text();
  Idle(session, 0.6);
  return seconds;
}

TEST(TerminalTypes, EscActsAtOnceWhereTheTerminalSpeaksTheKeyboardProtocol) {
  ZentrelWorld world;
  world.File("DOCS/NOTES.TXT", "These are the notes.\r\n");
  auto fast = StartIn(world, "DOCS", "xterm-256color", {.keyboardProtocol = true});
  ToMainScreen(*fast);
  EXPECT_EQ(fast->terminal().keyboardFlags(), std::vector<int>{1});
  const double withProtocol = EscLatency(*fast);
  EXPECT_LT(withProtocol, 0.2);  // well under 30 ms on a quiet machine

  // The second ways in one stroke: Alt+V is Alt+F1 (view), Alt+1 is F1 (help).
  Keys(*fast, {"Right", "Down"});
  fast->terminal().Key("M-v");
  ASSERT_TRUE(fast->WaitForText("Text - ASCII characters")) << fast->Text();
  Keys(*fast, {"Escape"}, 0.8);
  fast->terminal().Key("M-1");
  ASSERT_TRUE(fast->WaitForText("Help")) << fast->Text();

  auto slow = StartIn(world, "DOCS", "xterm-256color");
  ToMainScreen(*slow);
  EXPECT_TRUE(slow->terminal().keyboardFlags().empty());
  const double withoutProtocol = EscLatency(*slow);
  EXPECT_GT(withoutProtocol, 0.45);  // the escape window of the second ways
  std::printf(
      "[   INFO   ] Esc to exit menu: %.1f ms with the keyboard protocol, %.1f ms without\n",
      withProtocol * 1000, withoutProtocol * 1000);
}

// The protocol's flags come off the terminal on every way out, as the mouse
// modes and the alternate screen do.
TEST(TerminalSafety, TheKeyboardFlagsComeOffOnEveryWayOut) {
  struct Way {
    const char* name;
    std::vector<std::string> keys;  // typed on the main screen
    int signal;                     // sent to it afterwards, when not 0
    int endedBy;                    // the signal that ends it; 0: exits with status 0
  } ways[] = {
      {"DOS from the exit menu", {"Escape", "Up", "Enter"}, 0, 0},
      {"Ctrl+C, a key under the protocol", {"C-c"}, 0, SIGINT},
      {"SIGTERM", {}, SIGTERM, SIGTERM},
      {"SIGHUP", {}, SIGHUP, SIGHUP},
      {"SIGINT", {}, SIGINT, SIGINT},
      {"a crash (SIGSEGV)", {}, SIGSEGV, SIGSEGV},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ZentrelWorld world;
    world.File("DOCS/NOTES.TXT");
    auto session = StartIn(world, "DOCS", "xterm-256color", {.keyboardProtocol = true});
    ToMainScreen(*session);
    ASSERT_EQ(session->terminal().keyboardFlags(), std::vector<int>{1});
    ASSERT_TRUE(session->terminal().mouseTracking());
    Keys(*session, way.keys);
    if (way.signal != 0) kill(session->pid(), way.signal);
    const std::optional<int> status = session->WaitForExit();
    ASSERT_TRUE(status.has_value()) << session->Text();
    if (way.endedBy == 0) {
      EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    } else {
      EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == way.endedBy);
    }
    EXPECT_TRUE(session->terminal().keyboardFlags().empty());
    EXPECT_FALSE(session->terminal().mouseTracking());
    EXPECT_FALSE(session->terminal().alternateScreenOn());
    EXPECT_TRUE(session->terminal().cursorVisible());
  }
}

TEST(TerminalTypes, NoUsableTerminalIsRefusedWithAMessage) {
  ZentrelWorld world;
  const struct {
    std::optional<std::string> term;
    const char* message;
  } cases[] = {
      {"dumb", "zentrel: The terminal \"dumb\" cannot place the cursor."},
      {"no-such-terminal", "zentrel: The terminal type \"no-such-terminal\" is unknown."},
      {std::nullopt, "zentrel: TERM is not set, so the terminal is unknown."},
      {"", "zentrel: TERM is not set, so the terminal is unknown."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term.value_or("(unset)"));
    auto session = StartIn(world, "", c.term);
    const std::optional<int> status = session->WaitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
    EXPECT_NE(session->Text().find(c.message), std::string::npos) << session->Text();
  }
  // The batch runner takes the terminal only to show its page: it says why it
  // cannot, and hands over to zentrel, which says so too.
  PtySession::Options salvorn;
  salvorn.command = {std::string(QUORV_BIN) + "/salvorn"};
  salvorn.environment = world.Environment();
  salvorn.directory = world.c().string();
  salvorn.term = "dumb";
  PtySession batch(salvorn);
  const std::optional<int> batchStatus = batch.WaitForExit();
  ASSERT_TRUE(batchStatus.has_value());
  EXPECT_TRUE(WIFEXITED(*batchStatus) && WEXITSTATUS(*batchStatus) == 1) << *batchStatus;
  EXPECT_NE(batch.Text().find("salvorn: The terminal \"dumb\" cannot place the cursor."),
            std::string::npos)
      << batch.Text();
  EXPECT_NE(batch.Text().find("zentrel: The terminal \"dumb\" cannot place the cursor."),
            std::string::npos)
      << batch.Text();

  // No terminal at all: output to a pipe.
  const ProcessResult run =
      RunProcess({"/usr/bin/env", "TERM=xterm", "QUORV_DRIVE_C=" + world.c().string(),
                  "QUORV_HOME=" + world.install().string(), std::string(QUORV_BIN) + "/zentrel"});
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) << run.status;
  EXPECT_NE(run.output.find("zentrel: This program needs a terminal"), std::string::npos)
      << run.output;
}

// A name that an 8-bit terminal reads as a control sequence introducer (0x9B)
// reaches the terminal as text, like the 7-bit control characters.
TEST(TerminalTypes, HostTextWithEightBitControlsIsShownNotObeyed) {
  ZentrelWorld world;
  const std::filesystem::path outside = world.top() /
                                        "out\x9b"
                                        "2J\xc2\x9b"
                                        "2J";
  std::filesystem::create_directories(outside);
  PtySession::Options options;
  options.command = {std::string(QUORV_BIN) + "/zentrel"};
  options.environment = world.Environment();
  options.environment.emplace_back("QUORV_DRIVE_D", "");  // else D: is / and holds it
  options.directory = outside.string();
  PtySession session(options);
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1);
  EXPECT_NE(session.Text().find("out\\x9b2J\\xc2\\x9b2J lies"), std::string::npos)
      << session.Text();
}

// Without colours (vt100) every pair of looks the file manager tells apart by
// colour stays apart: bar, marked entry, bar on a marked entry and plain entry;
// the group legend on and off; the selected row of the exit menu.
TEST(TerminalTypes, OnAMonochromeTerminalEveryLookStaysApart) {
  ZentrelWorld world;
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "NOTES.TXT"})
    world.File(std::string("DOCS/") + name);
  auto session = StartIn(world, "DOCS", "vt100");
  PtySession& s = *session;
  ToMainScreen(s);
  Keys(s, {"Right", "Down"});  // the bar on A.TXT in the right pane
  const int a = RightPaneRow(s, "A.TXT");
  const int b = RightPaneRow(s, "B.TXT");
  const int c = RightPaneRow(s, "C.TXT");
  ASSERT_TRUE(a > 0 && b > 0 && c > 0) << s.Text();
  const Look bar = s.terminal().LookAt(a, 42);
  const Look plain = s.terminal().LookAt(b, 42);
  EXPECT_EQ(s.terminal().LookAt(c, 42), plain);
  const Look legendOff = s.terminal().LookAt(25, 28);  // "ALT F2"

  Keys(s, {"Escape", "g"}, 0.05);  // Alt+F2 the second way: group copy
  Idle(s, 0.6);
  const Look legendOn = s.terminal().LookAt(25, 28);
  Keys(s, {"Enter"}, 0.8);  // marks A.TXT
  const Look barOnMarked = s.terminal().LookAt(a, 42);
  Keys(s, {"Down"});
  const Look marked = s.terminal().LookAt(a, 42);
  EXPECT_EQ(s.terminal().LookAt(b, 42), bar);
  EXPECT_EQ(s.terminal().LookAt(c, 42), plain);

  const std::vector<std::pair<const char*, Look>> entries = {
      {"bar", bar},
      {"plain entry", plain},
      {"marked entry", marked},
      {"bar on a marked entry", barOnMarked}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      EXPECT_NE(entries[i].second, entries[j].second)
          << entries[i].first << " and " << entries[j].first << " look the same";
    }
  }
  EXPECT_NE(legendOn, legendOff) << "group mode on and off look the same";

  Keys(s, {"Escape", "g"}, 0.05);  // ends the selection: the copy dialog
  ASSERT_TRUE(s.WaitForText("Copy 1 files?")) << s.Text();
  Keys(s, {"Escape"}, 1.2);
  Keys(s, {"Escape"}, 0.8);
  ASSERT_TRUE(s.WaitForText("Exit To")) << s.Text();
  EXPECT_NE(s.terminal().LookAt(11, 24), s.terminal().LookAt(12, 24))
      << "the selected exit menu row looks like the others";
}

// A keyboard without Home, End, PgUp and PgDn (a real VT100) types them the
// second way: Esc H, Esc N, Esc U, Esc D.
TEST(TerminalTypes, HomeEndPgUpPgDnHaveSecondWays) {
  ZentrelWorld world;
  for (int i = 1; i <= 40; ++i) {
    world.File("LONG/F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".TXT");
  }
  auto session = StartIn(world, "LONG", "vt100");
  PtySession& s = *session;
  ToMainScreen(s, "F01.TXT");
  Keys(s, {"Right"});
  // The bar is the one bold row of the right pane (bright yellow on a colour screen).
  const auto barRow = [&s] {
    for (int row = 4; row <= 23; ++row) {
      if (s.terminal().LookAt(row, 43).bold) return row;
    }
    return 0;
  };
  const auto barText = [&s, &barRow] {
    std::istringstream lines(s.Text());
    std::string line;
    for (int row = 1; std::getline(lines, line); ++row) {
      if (row == barRow()) return line.substr(line.find("\u2502\u2502"));
    }
    return std::string();
  };
  ASSERT_EQ(barRow(), 4) << s.Text();
  Keys(s, {"Escape", "n"}, 0.05);  // End
  Idle(s, 0.6);
  EXPECT_NE(barText().find("F40.TXT"), std::string::npos) << barText();
  Keys(s, {"Escape", "h"}, 0.05);  // Home
  Idle(s, 0.6);
  EXPECT_EQ(barRow(), 4);
  EXPECT_EQ(barText().find(".TXT"), std::string::npos) << "the parent entry: " << barText();
  Keys(s, {"Escape", "d"}, 0.05);  // PgDn
  Idle(s, 0.6);
  const std::string paged = barText();
  EXPECT_GT(barRow(), 4);
  EXPECT_NE(paged.find(".TXT"), std::string::npos) << paged;
  Keys(s, {"Escape", "u"}, 0.05);  // PgUp
  Idle(s, 0.6);
  EXPECT_EQ(barRow(), 4);
}

// A terminal that has no alternate screen, or ignores it (GNU screen unless
// told otherwise), keeps whatever was drawn: the program clears it when it
// ends, by a signal too.
TEST(TerminalTypes, WithoutAnAlternateScreenWhatWasDrawnIsCleared) {
  const struct {
    const char* term;
    const char* how;
    std::vector<std::string> keys;
    int signal;
  } cases[] = {
      {"screen", "Ctrl+C", {"C-c"}, 0},
      {"screen", "SIGTERM", {}, SIGTERM},
      {"vt100", "Ctrl+C", {"C-c"}, 0},
      {"linux", "SIGTERM", {}, SIGTERM},
      {"screen", "DOS from the exit menu", {"Escape", "Up", "Enter"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + ", " + c.how);
    ZentrelWorld world;
    world.File("DOCS/NOTES.TXT");
    auto session = StartIn(world, "DOCS", c.term, {.alternateScreen = false});
    ToMainScreen(*session);
    Keys(*session, c.keys, 0.8);
    if (c.signal != 0) kill(session->pid(), c.signal);
    ASSERT_TRUE(session->WaitForExit().has_value());
    const std::string left = session->Text();
    EXPECT_EQ(left.find("F10Sort"), std::string::npos) << left;
    EXPECT_EQ(left.find("NOTES.TXT"), std::string::npos) << left;
  }
}

// Keys beyond the fifteen the keyboard buffer holds are not lost: a paste into
// the rename field arrives whole, and only the field's own limit cuts it.
TEST(TerminalTypes, APasteIntoTheRenameFieldArrivesWhole) {
  ZentrelWorld world;
  world.File("DOCS/NOTES.TXT");
  std::filesystem::create_directories(world.c() / "DOCS/SUBDIRAB");
  auto session = StartIn(world, "DOCS", "xterm-256color");
  PtySession& s = *session;
  ToMainScreen(s);
  Keys(s, {"Right", "Down", "Down", "F3"});
  ASSERT_TRUE(s.WaitForText("Rename file")) << s.Text();
  ASSERT_TRUE(s.WaitForText("From C:\\DOCS\\NOTES.TXT")) << s.Text();
  Idle(s, 0.5);
  s.terminal().Type(std::string(60, 'X'));  // one write: the whole paste at once
  // C:\DOCS\ and 28 X: a character is taken while the text has at most 35.
  ASSERT_TRUE(s.WaitForText("To C:\\DOCS\\" + std::string(28, 'X') + " ")) << s.Text();
  Idle(s, 0.5);
  EXPECT_EQ(s.Text().find(std::string(29, 'X')), std::string::npos) << s.Text();

  Keys(s, {"Escape"}, 1.0);  // closes the box
  Keys(s, {"F3"});
  ASSERT_TRUE(s.WaitForText("Rename file")) << s.Text();
  Idle(s, 0.5);
  s.terminal().Type("SUBDIRAB\\NEWNAME1.TXT\r");
  ASSERT_TRUE(s.WaitUntil([&] {
    return std::filesystem::exists(world.c() / "DOCS/SUBDIRAB/NEWNAME1.TXT");
  })) << s.Text();
  EXPECT_FALSE(std::filesystem::exists(world.c() / "DOCS/NOTES.TXT"));
}

// GNU screen holds a lone Esc back until the next key while mouse tracking is
// on: there the program leaves the mouse off, so Esc opens the exit menu by
// itself, and Esc typed just before F2 never becomes Alt+F2 (group copy).
TEST(TerminalTypes, UnderGnuScreenInTmuxEscWorks) {
  if (RunProcess({"/bin/sh", "-c", "command -v screen"}).status != 0) {
    GTEST_SKIP() << "GNU screen is not installed";
  }
  ZentrelWorld world;
  world.File("DOCS/NOTES.TXT");
  // Screen's defaults (no alternate screen) but no session left behind when
  // tmux goes away at the end.
  const std::filesystem::path screenrc = world.top() / "screenrc";
  std::ofstream(screenrc) << "autodetach off\n";
  TmuxSession::Options options;
  options.command = {"screen",
                     "-q",
                     "-c",
                     screenrc.string(),
                     "/bin/sh",
                     "-c",
                     "cd \"$1\" && \"$2\"; echo DONE; sleep 30",
                     "sh",
                     (world.c() / "DOCS").string(),
                     std::string(QUORV_BIN) + "/zentrel"};
  options.environment = world.Environment();
  options.environment.emplace_back("SCREENDIR", (world.top() / "screens").string());
  TmuxSession session(options);
  ASSERT_TRUE(session.WaitForText("Trevalline Plus Ver. 2.5")) << session.Capture();
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitForText("NOTES.TXT")) << session.Capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(session.Format("#{mouse_any_flag}#{mouse_button_flag}#{mouse_all_flag}"
                           "#{mouse_standard_flag}"),
            "0000")
      << "no mouse tracking under GNU screen";

  session.SendKeys({"Escape"});  // alone
  EXPECT_TRUE(session.WaitForText("Exit To", 2)) << session.Capture();
  session.SendKeys({"Escape"});
  EXPECT_TRUE(session.WaitUntil([&] {
    return session.Capture().find("Exit To") == std::string::npos;
  })) << session.Capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(800));

  session.SendKeys({"Escape", "F2"});  // in one go: screen sends them together
  EXPECT_TRUE(session.WaitForText("Exit To", 2)) << session.Capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_NE(session.Capture().find("Exit To"), std::string::npos)
      << "Alt+F2 (group copy) would have opened no menu\n"
      << session.Capture();
  session.SendKeys({"Escape"});
  std::this_thread::sleep_for(std::chrono::milliseconds(800));

  // Ended by a signal, it leaves screen's window cleared.
  const int program = Descendant(session.PanePid(), "zentrel");
  ASSERT_GT(program, 0);
  kill(program, SIGTERM);
  ASSERT_TRUE(session.WaitForText("DONE")) << session.Capture();
  EXPECT_EQ(session.Capture().find("F10Sort"), std::string::npos) << session.Capture();
}

}  // namespace
}  // namespace quorv::e2e
