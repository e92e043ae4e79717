#include "fenworth/Calculator.h"

#include <array>
#include <string_view>

#include "fenworth/Drawing.h"
#include "fenworth/Keys.h"
#include "fenworth/NumberText.h"

namespace quorv::fenworth {
namespace {

// The 32-bit value nearest to 1.7 x 10^15: larger results are refused.
constexpr double kOverflowLimit = 1699999998017536.0;
constexpr std::size_t kMaxNumberLength = 10;
constexpr std::size_t kMaxShownLength = 12;  // longer double texts show as single texts
constexpr double kCloseDelay = 0.2;
const std::string kOverflowText = "OVERFLOW";

// Frame and keys are white on blue; a chosen operator is black on light grey.
constexpr int kForeground = 15;
constexpr int kBackground = 9;  // shows as 1

// Where the calculator goes after a state.
enum class Phase { Redraw, FirstNumber, SecondNumber, Overflow, Close, MainMenu };

// The operators stand in column c+12 of rows r+3 to r+6, in this order.
constexpr std::string_view kOperators = "+-*/";

bool IsNumberKey(const std::string& key) {
  return key.size() == 1 && (key[0] == '.' || (key[0] >= '0' && key[0] <= '9'));
}

bool IsOperatorKey(const std::string& key) {
  return key.size() == 1 && kOperators.find(key[0]) != std::string_view::npos;
}

// The double text of a value, or its single text when that is longer than 12.
std::string CalculatorText(double value) {
  const std::string text = DoubleText(value);
  if (text.size() <= kMaxShownLength) return text;
  return SingleText(static_cast<float>(value));
}

class Calculation {
 public:
  explicit Calculation(Fenworth& ctx)
      : ctx_(ctx),
        state_(ctx.state),
        screen_(ctx.screen),
        row_(state_.CalculatorRow),
        column_(state_.CalculatorColumn) {}

  std::optional<Next> Run() {
    for (Phase phase = Phase::Redraw;;) {
      switch (phase) {
        case Phase::Redraw:
          Open();
          phase = Phase::FirstNumber;
          break;
        case Phase::FirstNumber:
          phase = FirstNumber();
          break;
        case Phase::SecondNumber:
          phase = SecondNumber();
          break;
        case Phase::Overflow:
          phase = Overflow();
          break;
        case Phase::Close:
          Close();
          return std::nullopt;
        case Phase::MainMenu:
          return Next::ReturnToMainMenu;
      }
    }
  }

 private:
  void Write(int rowOffset, int columnOffset, std::string_view text, int fg = kForeground,
             int bg = kBackground) {
    WriteAt(screen_, row_ + rowOffset, column_ + columnOffset, text, fg, bg);
  }

  // The display row: 14 blanks, then the text ending in column c+13.
  void Show(const std::string& text) {
    Write(1, 1, Spaces(14));
    Write(1, 14 - static_cast<int>(text.size()), text);
  }

  void DrawOperators() {
    for (std::size_t i = 0; i < kOperators.size(); ++i)
      Write(3 + static_cast<int>(i), 12, std::string(1, kOperators[i]));
  }

  void HighlightOperator(char op) {
    Write(3 + static_cast<int>(kOperators.find(op)), 12, std::string(1, op), 0, 15);
    screen_.SetColor(kForeground, kBackground);
  }

  // A copy of the active screen on the calculator page, with the calculator at
  // its place over it.
  void Open() {
    screen_.SetPages(kScreenPage, kScreenPage);
    ClockLine(ctx_);
    screen_.CopyPage(kScreenPage, kCalculatorPage);
    if (state_.CalculatorDisplay == kOverflowText) state_.CalculatorDisplay.clear();
    screen_.SetPages(kCalculatorPage, kScreenPage);
    const std::string line(14, '\xC4');  // 196
    Write(0, 0, "\xDA" + line + "\xBF");
    Write(1, 0, "\xB3" + Spaces(14) + "\xB3");
    Write(2, 0, "\xC3" + line + "\xB4");
    constexpr std::array<std::string_view, 5> kKeyRows = {
        "  7  8  9  +  ", "  4  5  6  -  ", "  1  2  3  *  ", "  0  .  %  /  ", "  =   F1=CLR  "};
    for (std::size_t i = 0; i < kKeyRows.size(); ++i)
      Write(3 + static_cast<int>(i), 0, "\xB3" + std::string(kKeyRows[i]) + "\xB3");
    Write(8, 0, "\xC0" + line + "\xD9");
    Write(8, 4, "ESC=exit", 11, 1);
    screen_.SetPages(kCalculatorPage, kCalculatorPage);
    ctx_.console.FlushKeys();
  }

  // The clock line on the calculator page; the blink time only paces the clock here.
  void ClockStep() {
    ClockLine(ctx_);
    screen_.SetColor(kForeground, kBackground);
    SetBlinkTime(ctx_);
  }

  // The next key, the clock line refreshed every blink period while none comes.
  // `each` runs after every look at the keyboard, key or not.
  template <typename Each>
  std::string NextKey(Each each) {
    for (;;) {
      const std::string key = ctx_.console.ReadKey();
      each();
      if (!key.empty()) return key;
      if (SinceBlink(ctx_) > kBlinkPeriod) {
        ClockStep();
      } else {
        WaitSinceBlink(ctx_, kBlinkPeriod);
      }
    }
  }

  // The place moves between rows 5 and 16 and columns 13 and 53.
  bool Move(const std::string& key) {
    if (key == kUp && row_ > 12) {
      row_ = 5;
    } else if (key == kDown && row_ < 12) {
      row_ = 16;
    } else if (key == kLeft && column_ > 40) {
      column_ = 13;
    } else if (key == kRight && column_ < 40) {
      column_ = 53;
    } else {
      return false;
    }
    state_.CalculatorRow = row_;
    state_.CalculatorColumn = column_;
    return true;
  }

  void Clear() {
    state_.CalculatorDisplay.clear();
    state_.Accumulator = 0;
  }

  Phase FirstNumber() {
    std::string& display = state_.CalculatorDisplay;
    Show(display);
    DrawOperators();
    ClockStep();
    for (;;) {
      const std::string key = NextKey([&] {
        if (display.empty() || display == " ") {
          state_.Accumulator = 0;
          display.clear();
        }
        if (display.empty() && state_.Accumulator == 0) Write(1, 13, "0");
      });
      if (Move(key)) return Phase::Redraw;
      if (key == kEsc) return Phase::Close;
      if (key == kCalculatorKey) {
        Clear();
        return Phase::Redraw;
      }
      if (key == kBackspace && !display.empty()) {
        display.pop_back();
        Show(display);
      } else if (key == kEnd) {
        return Phase::MainMenu;
      } else if (IsOperatorKey(key)) {
        HighlightOperator(key[0]);
        operator_ = key[0];
        return Phase::SecondNumber;
      } else if (key == kEnter) {
        state_.Accumulator = NumericValue(display);
        display = CalculatorText(state_.Accumulator);
        Show(display);
        if (state_.Accumulator == 0) {  // as Backspace: the display empties and shows 0
          display.pop_back();
          Show(display);
        }
      } else if (IsNumberKey(key) && display.size() < kMaxNumberLength) {
        display += key;
        Show(display);
      }
    }
  }

  Phase SecondNumber() {
    std::string& display = state_.CalculatorDisplay;
    firstTyped_ = !display.empty();  // an empty display shows 0, but nothing was typed
    state_.Accumulator = NumericValue(display);
    display = CalculatorText(state_.Accumulator);
    std::string second;
    Show(display);
    ClockStep();
    for (;;) {
      // While no second number is typed the display shows 0.
      const auto showZero = [&] {
        if (second.empty()) Write(1, 1, Spaces(12) + "0");
      };
      const std::string key = NextKey(showZero);
      if (key == kEsc) return Phase::Close;
      if (key == kCalculatorKey) {
        Clear();
        return Phase::Redraw;
      }
      if (key == kBackspace && !second.empty()) {
        second.pop_back();
        Show(second);
        showZero();
      }
      if (key == kEnd) return Phase::MainMenu;
      if (key == kEnter || key == "=") return Compute(NumericValue(second), !second.empty());
      if (key == "%") {
        double percent = NumericValue(second);
        if (percent != 0) {
          percent = percent / 100;
          percent = state_.Accumulator * percent;
          return Compute(percent, true);
        }
      } else if (IsNumberKey(key) && second.size() < kMaxNumberLength) {
        second += key;
        Show(second);
      }
    }
  }

  // A typed 0 is a number like any other (5 x 0 is 0, 5 / 0 overflows); a
  // number not typed at all is left out: the result is the other one.
  Phase Compute(double second, bool secondTyped) {
    const double accumulator = state_.Accumulator;
    double result = accumulator;
    if (secondTyped && !firstTyped_) {
      result = second;
    } else if (secondTyped) {
      switch (operator_) {
        case '+':
          result = accumulator + second;
          break;
        case '-':
          result = accumulator - second;
          break;
        case '*':
          result = accumulator * second;
          break;
        default:
          result = accumulator / second;
          break;
      }
      // Not within the limits, division by 0 (no finite result) included.
      if (!(result <= kOverflowLimit && result >= -kOverflowLimit)) return Phase::Overflow;
    }
    // The result keeps 15 significant digits; a long text shows as a single text.
    std::string& display = state_.CalculatorDisplay;
    display = DoubleText(result);
    state_.Accumulator = NumericValue(display);
    if (display.size() > kMaxShownLength)
      display = SingleText(static_cast<float>(state_.Accumulator));
    return Phase::FirstNumber;
  }

  Phase Overflow() {
    state_.Accumulator = 0;
    state_.CalculatorDisplay = kOverflowText;
    Show(state_.CalculatorDisplay);
    ClockStep();
    for (;;) {
      const std::string key = NextKey([] {});
      if (key == kEsc) return Phase::Close;
      if (key == kCalculatorKey || key == "H") {
        Clear();
        return Phase::Redraw;
      }
    }
  }

  // The active screen is shown again, unchanged; a moment passes before the
  // key loop that opened the calculator goes on.
  void Close() {
    screen_.SetPages(kScreenPage, kScreenPage);
    const double start = ctx_.console.SecondsSinceMidnight();
    for (;;) {
      double passed = ctx_.console.SecondsSinceMidnight() - start;
      if (passed < 0) passed += 24 * 3600.0;  // past midnight
      if (passed > kCloseDelay) return;
      ctx_.console.Pause(kCloseDelay - passed + 0.01);  // keys typed meanwhile stay queued
    }
  }

  Fenworth& ctx_;
  FenworthState& state_;
  Screen& screen_;
  int row_;
  int column_;
  char operator_ = '+';
  bool firstTyped_ = false;  // whether the first number of the operation was typed or shown
};

}  // namespace

std::optional<Next> Calculator(Fenworth& ctx) {
  return Calculation(ctx).Run();
}

}  // namespace quorv::fenworth
