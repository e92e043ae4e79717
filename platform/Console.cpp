#include "platform/Console.h"

#include <algorithm>
#include <cmath>

#include "platform/ClockText.h"

namespace quorv {
namespace {

// The adapter's attribute byte of a cell: bit 7 blink, bits 4-6 background,
// bits 0-3 foreground.
std::uint16_t VideoWord(const Cell& cell) {
  const int attribute = (cell.fg & 15) | ((cell.bg & 7) << 4) | ((cell.fg & 16) ? 0x80 : 0);
  return static_cast<std::uint16_t>(attribute << 8 | cell.ch);
}

Cell CellOf(std::uint16_t word) {
  const int attribute = word >> 8;
  return Cell{static_cast<std::uint8_t>(word & 0xFF),
              static_cast<std::uint8_t>((attribute & 15) | ((attribute & 0x80) ? 16 : 0)),
              static_cast<std::uint8_t>((attribute >> 4) & 7)};
}

}  // namespace

int MouseCellOf(int pixels) {
  return static_cast<int>(
      std::nearbyint((pixels + 10) / 8.0));  // the default mode rounds half to even
}

void Console::Take(const InputEvent& event) {
  if (const auto* key = std::get_if<KeyEvent>(&event)) {
    keys_.push_back(*key);  // callers take events only while the buffer has room
    return;
  }
  const auto& mouse = std::get<MouseEvent>(event);
  mouseColumn_ = mouse.column;
  mouseRow_ = mouse.row;
  mousePressedSincePoll_ |= mouse.buttons & ~mouseButtons_;
  mouseButtons_ = mouse.buttons;
}

// Takes what has arrived while the buffer has room; a full buffer leaves the
// rest unread in the backend (the terminal), so no key is ever lost.
void Console::Drain() {
  Present();
  while (keys_.size() < kTypeAhead) {
    auto event = backend_.Wait(0);
    if (!event) return;
    Take(*event);
  }
}

std::string Console::ReadKey() {
  if (!pendingText_.empty()) {
    std::string key(1, pendingText_.front());
    pendingText_.pop_front();
    return key;
  }
  if (keys_.empty()) Drain();
  if (keys_.empty()) return {};
  const KeyEvent key = keys_.front();
  keys_.pop_front();
  if (key.ch != 0) return std::string(1, static_cast<char>(key.ch));
  if (key.scan >= scan::F1 && key.scan <= scan::F10) {
    const std::string& text = functionKeyText_[key.scan - scan::F1];
    if (!text.empty()) {
      pendingText_.assign(text.begin() + 1, text.end());
      return text.substr(0, 1);
    }
  }
  return std::string{'\0', static_cast<char>(key.scan)};
}

void Console::SetFunctionKeyText(int n, std::string text) {
  functionKeyText_.at(n - 1) = std::move(text);
}

void Console::FlushKeys() {
  while (!ReadKey().empty()) {
  }
}

bool Console::TakeWaitingKey(char ch) {
  Drain();
  const auto found =
      std::find(keys_.begin(), keys_.end(), KeyEvent{static_cast<std::uint8_t>(ch), 0});
  if (found == keys_.end()) return false;
  keys_.erase(found);
  return true;
}

bool Console::WaitForInput(double maxSeconds) {
  if (!keys_.empty() || !pendingText_.empty()) return true;
  Present();
  auto event = backend_.Wait(maxSeconds);
  if (!event) return false;
  Take(*event);
  return true;
}

void Console::Sleep(double seconds) {
  const double end = backend_.Monotonic() + seconds;
  Present();
  if (keys_.size() >= kTypeAhead) {  // no room for the key that would end it
    backend_.Pause(seconds);
    return;
  }
  for (double left = seconds; left > 0; left = end - backend_.Monotonic()) {
    auto event = backend_.Wait(left);
    if (!event) continue;
    Take(*event);
    if (std::holds_alternative<KeyEvent>(*event)) return;
  }
}

void Console::Pause(double seconds) {
  Present();
  backend_.Pause(seconds);
  Drain();  // keys typed meanwhile reach the type-ahead buffer, as far as it holds them
}

double Console::SecondsSinceMidnight() {
  return std::floor(backend_.Now().secondsSinceMidnight * 100.0) / 100.0;
}

std::string Console::DateText() {
  const LocalClock now = backend_.Now();
  dateShown_ = DateShown{now.year, now.month, now.day, backend_.Monotonic()};
  return quorv::DateText(now.year, now.month, now.day);
}

std::string Console::TimeText() {
  const LocalClock now = backend_.Now();
  // Asked for just after the date, a time past midnight would stand beside
  // the date of the day before: it is that day's last second.
  constexpr double kSameReading = 1.0;
  if (dateShown_ && backend_.Monotonic() - dateShown_->at < kSameReading &&
      (now.year != dateShown_->year || now.month != dateShown_->month ||
       now.day != dateShown_->day)) {
    return "23:59:59";
  }
  return quorv::TimeText(now.secondsSinceMidnight);
}

void Console::Beep() {
  Present();
  backend_.Sound(800, 0.25);
}

void Console::Tone(int hertz, double ticks) {
  const double seconds = ticks / 18.2;
  Present();
  backend_.Sound(hertz, seconds);
  backend_.Pause(seconds);  // the speaker plays in the foreground
}

int Console::MouseReset() {
  mouseReady_ = backend_.HasMouse();
  mouseCounter_ = -1;
  mouseButtons_ = 0;
  mousePressedSincePoll_ = 0;
  mouseScreenMask_ = 0xFFFF;
  mouseCursorMask_ = 0x7700;
  return mouseReady_ ? -1 : 0;
}

void Console::MouseShow() {
  if (mouseCounter_ < 0) ++mouseCounter_;
}

void Console::MouseHide() {
  --mouseCounter_;
}

MouseStatus Console::MouseState() {
  if (!mouseReady_) return {};
  Drain();
  // A click shorter than the gap between two polls still counts as held once.
  const int buttons = (mouseButtons_ | mousePressedSincePoll_) & (kLeftButton | kRightButton);
  mousePressedSincePoll_ = 0;
  return MouseStatus{buttons, 8 * (mouseColumn_ - 1), 8 * (mouseRow_ - 1)};
}

void Console::MouseTextCursor(int /*type*/, int screenMask, int cursorMask) {
  mouseScreenMask_ = screenMask & 0xFFFF;
  mouseCursorMask_ = cursorMask & 0xFFFF;
}

void Console::Present() {
  Page shown = screen_.page(screen_.VisiblePage());
  if (MousePointerShown() && screen_.VisiblePage() == mousePage_) {
    Cell& cell = shown.at(mouseRow_, mouseColumn_);
    cell =
        CellOf(static_cast<std::uint16_t>((VideoWord(cell) & mouseScreenMask_) ^ mouseCursorMask_));
  }
  const bool cursorOn = screen_.CursorShown();
  const int row = cursorOn ? screen_.VisibleCursorRow() : 0;
  const int column = cursorOn ? screen_.VisibleCursorColumn() : 0;
  if (presented_ && *presented_ == shown && presentedBorder_ == screen_.Border() &&
      presentedCursorRow_ == row && presentedCursorColumn_ == column) {
    return;
  }
  backend_.Present(shown, screen_.Border(), row, column);
  presented_ = shown;
  presentedBorder_ = screen_.Border();
  presentedCursorRow_ = row;
  presentedCursorColumn_ = column;
}

}  // namespace quorv
