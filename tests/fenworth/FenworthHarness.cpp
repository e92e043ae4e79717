/*
 * Turns the short key notation into key events placed on the script backend's timeline, runs
 * Fenworth until the script is used up, and reads screen cells back as text. Each key typed
 * advances the harness clock `time` by kGap, so successive Keys, Choose and Items calls queue
 * events in the order they are made. ExpectGolden compares a text with a file, or rewrites it when
 * asked.
 */
#include "FenworthHarness.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quorv::fenworth::testing {
namespace {

// Maps the letter after "^" to its scan code; an unknown letter records a non-fatal test failure
// and gives 0, so the rest of the script still runs.
std::uint8_t ScanOf(char name) {
  switch (name) {
    case 'H':
      return scan::Home;
    case 'E':
      return scan::End;
    case 'U':
      return scan::Up;
    case 'D':
      return scan::Down;
    case 'L':
      return scan::Left;
    case 'R':
      return scan::Right;
    case '1':
      return scan::F1;
    case '2':
      return scan::F2;
    case 'P':
      return scan::PgUp;
    case 'N':
      return scan::PgDn;
    default:
      break;
  }
  ADD_FAILURE() << "no such key ^" << name;
  return 0;
}

}  // namespace

Harness& Harness::Keys(std::string_view keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    time += kGap;
    // A "^" that is the last character has no letter after it and is typed as a plain '^';
    // otherwise the pair becomes one key with character 0 and a scan code.
    if (keys[i] == '^' && i + 1 < keys.size()) {
      backend.At(time, KeyEvent{0, ScanOf(keys[++i])});
    } else {
      backend.At(time, KeyEvent{static_cast<std::uint8_t>(keys[i]), 0});
    }
  }
  return *this;
}

Harness& Harness::KeyNow(char ch) {
  // Uses the current `time` without advancing it, so the key shares the moment of the key before
  // it.
  backend.At(time, KeyEvent{static_cast<std::uint8_t>(ch), 0});
  return *this;
}

Harness& Harness::Idle(double seconds) {
  time += seconds;
  backend.Idle(seconds);  // the script's last moment is always `time`
  return *this;
}

Harness& Harness::Choose(int entry) {
  // Moves down `entry` times from the first entry, then Enter, so it works only from a freshly
  // started menu.
  for (int i = 0; i < entry; ++i) Keys("^D");
  return Keys("\r");
}

Harness& Harness::Items(const std::vector<std::string>& items) {
  for (const std::string& item : items) Keys(item + "\r");
  return *this;
}

bool Harness::Run(Next first) {
  try {
    fenworth::Run(ctx, first);
  } catch (const ScriptEnded&) {
    return true;
  }
  return false;
}

std::string Harness::Cells(int page, int row, int column, int length) const {
  std::string text;
  for (int c = column; c < column + length; ++c)
    text += static_cast<char>(screen.page(page).at(row, c).ch);
  return text;
}

std::string Harness::Trimmed(int page, int row, int column, int length) const {
  const std::string text = Cells(page, row, column, length);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // Cuts the blanks at both ends: "  12  " gives "12", and an all-blank row gives "".
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void ExpectGolden(const std::string& name, const std::string& actual) {
  const std::string path = std::string(FENWORTH_GOLDEN_DIR) + "/" + name;
  // With the variable set the file is rewritten with `actual` and nothing is compared, so such a
  // run cannot fail here.
  if (std::getenv("QUORV_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream file(path, std::ios::binary);
  // ASSERT only leaves this function, so a missing file fails the test but the caller goes on.
  ASSERT_TRUE(file) << "missing golden file " << path;
  std::stringstream expected;
  expected << file.rdbuf();
  EXPECT_EQ(actual, expected.str()) << "differs from " << path;
}

}  // namespace quorv::fenworth::testing
