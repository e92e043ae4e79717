#pragma once

#include <cstdint>
#include <variant>

namespace quorv {

// A key as the PC keyboard delivers it: an ordinary character (ch != 0), or an
// extended key (ch == 0) identified by its scan code.
struct KeyEvent {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Mouse buttons held, as INT 33h reports them.
enum MouseButton : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

// The pointer moved or a button changed: the cell under the pointer (1-based)
// and the buttons held from now on.
struct MouseEvent {
  int column = 1;
  int row = 1;
  int buttons = 0;
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

using InputEvent = std::variant<KeyEvent, MouseEvent>;

// Scan codes of the extended keys the programs use.
namespace scan {
constexpr std::uint8_t F1 = 59;  // F1-F10 are 59-68
constexpr std::uint8_t F2 = 60;
constexpr std::uint8_t F3 = 61;
constexpr std::uint8_t F4 = 62;
constexpr std::uint8_t F5 = 63;
constexpr std::uint8_t F6 = 64;
constexpr std::uint8_t F7 = 65;
constexpr std::uint8_t F8 = 66;
constexpr std::uint8_t F9 = 67;
constexpr std::uint8_t F10 = 68;
constexpr std::uint8_t Home = 71;
constexpr std::uint8_t Up = 72;
constexpr std::uint8_t PgUp = 73;
constexpr std::uint8_t Left = 75;
constexpr std::uint8_t Right = 77;
constexpr std::uint8_t End = 79;
constexpr std::uint8_t Down = 80;
constexpr std::uint8_t PgDn = 81;
constexpr std::uint8_t Ins = 82;
constexpr std::uint8_t Del = 83;
constexpr std::uint8_t CtrlF1 = 94;
constexpr std::uint8_t CtrlF2 = 95;
constexpr std::uint8_t AltF1 = 104;
constexpr std::uint8_t AltF2 = 105;
constexpr std::uint8_t AltF5 = 108;
}  // namespace scan

}  // namespace quorv
