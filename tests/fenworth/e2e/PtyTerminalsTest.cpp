// Fenworth on the terminals a user may have, each rendered by libvterm behind a
// pseudo-terminal with its TERM set: none usable, a monochrome vt100 without
// Home and End keys, and one that speaks the keyboard enhancement protocol.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/PtySession.h"
#include "tests/e2e/TmuxSession.h"

namespace quorv::e2e {
namespace {

using bench::PtySession;
using bench::VirtualTerminal;

PtySession::Options FenworthOn(std::optional<std::string> term,
                               VirtualTerminal::Options terminal = {}) {
  PtySession::Options options;
  options.command = {QUORV_FENWORTH};
  options.environment = {{"LC_ALL", "C.UTF-8"}};
  options.term = std::move(term);
  options.terminal = terminal;
  return options;
}

// Row n (1-based) of the screen as text.
std::string Row(PtySession& session, int n) {
  std::istringstream lines(session.Text());
  std::string line;
  for (int row = 1; row <= n; ++row) std::getline(lines, line);
  return line;
}

void Idle(PtySession& session, double seconds) {
  session.WaitUntil([] { return false; }, seconds);
}

// The LOAN screen with its results (every field throws away keys typed before
// it starts, so each item waits for the one before).
void ToLoanResults(PtySession& s) {
  ASSERT_TRUE(s.WaitForText("FENWORTH Ver. 1.1")) << s.Text();
  Idle(s, 0.3);
  s.terminal().Key("Enter");
  ASSERT_TRUE(s.WaitForText("PURCHASE AMOUNT")) << s.Text();
  for (const char* item : {"10000", "", "36", "10"}) {
    Idle(s, 0.4);
    s.terminal().Type(item);
    s.terminal().Key("Enter");
  }
  ASSERT_TRUE(s.WaitForText("$ 11616.18")) << s.Text();
  Idle(s, 0.4);
}

TEST(FenworthTerminalTypes, NoUsableTerminalIsRefusedWithAMessage) {
  const struct {
    std::optional<std::string> term;
    const char* message;
  } cases[] = {
      {"dumb", "fenworth: The terminal \"dumb\" cannot place the cursor."},
      {"no-such-terminal", "fenworth: The terminal type \"no-such-terminal\" is unknown."},
      {std::nullopt, "fenworth: TERM is not set, so the terminal is unknown."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term.value_or("(unset)"));
    PtySession session(FenworthOn(c.term));
    const std::optional<int> status = session.WaitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
    EXPECT_NE(session.Text().find(c.message), std::string::npos) << session.Text();
  }
  const ProcessResult run = RunProcess({"/usr/bin/env", "TERM=xterm", QUORV_FENWORTH});
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) << run.status;
  EXPECT_NE(run.output.find("fenworth: This program needs a terminal"), std::string::npos)
      << run.output;
}

// A real VT100 has no Home key: CHANGE ITEM (Home) is Esc H there; and without
// colours the looks the program tells apart stay apart.
TEST(FenworthTerminalTypes, OnAVt100ChangeItemIsReachedAndLooksStayApart) {
  PtySession session(FenworthOn("vt100"));
  PtySession& s = session;
  ToLoanResults(s);
  VirtualTerminal& vt = s.terminal();
  EXPECT_NE(vt.LookAt(2, 10), vt.LookAt(5, 10)) << "title bar and worksheet look the same";
  EXPECT_NE(vt.LookAt(6, 26), vt.LookAt(6, 5)) << "an amount and its label look the same";

  vt.Key("Escape");
  vt.Key("h");
  // The selector's arrow at row 6, column 3.
  ASSERT_TRUE(s.WaitUntil([&] { return Row(s, 6).starts_with("\u2551 \u2550\u25ba"); }))
      << s.Text();
  Idle(s, 0.6);
  vt.Key("Escape");  // leaves the selector unchanged
  Idle(s, 0.8);

  vt.Key("C");  // the calculator: the chosen operator stands out
  ASSERT_TRUE(s.WaitForText("ESC=exit")) << s.Text();
  Idle(s, 0.4);
  vt.Type("5*");
  Idle(s, 0.6);
  EXPECT_NE(vt.LookAt(21, 25), vt.LookAt(19, 25)) << "* chosen and + look the same";
}

TEST(FenworthTerminalSafety, TheKeyboardFlagsComeOffOnEveryWayOut) {
  const struct {
    const char* name;
    int signal;
    std::vector<std::string> keys;
  } ways[] = {
      {"QUIT", 0, {"Up", "Enter"}},
      {"Ctrl+C, a key under the protocol", 0, {"C-c"}},
      {"SIGTERM", SIGTERM, {}},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    PtySession session(FenworthOn("xterm-256color", {.keyboardProtocol = true}));
    ASSERT_TRUE(session.WaitForText("FENWORTH Ver. 1.1")) << session.Text();
    Idle(session, 0.3);
    EXPECT_EQ(session.terminal().keyboardFlags(), std::vector<int>{1});
    for (const std::string& key : way.keys) {
      session.terminal().Key(key);
      Idle(session, 0.3);
    }
    if (way.signal != 0) kill(session.pid(), way.signal);
    ASSERT_TRUE(session.WaitForExit().has_value()) << session.Text();
    EXPECT_TRUE(session.terminal().keyboardFlags().empty());
    EXPECT_FALSE(session.terminal().alternateScreenOn());
  }
}

}  // namespace
}  // namespace quorv::e2e
