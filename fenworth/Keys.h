/*
 * Names the key strings that Console::ReadKey returns, so the steps can compare keys with ==.
 * Plain keys are one-character strings. Extended keys are two bytes: a zero byte followed by the
 * scan code from platform/InputEvent.h.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/InputEvent.h"

namespace quorv::fenworth {

// Keys as Console::ReadKey delivers them.
inline const std::string kEnter = "\r";
inline const std::string kTab = "\t";
inline const std::string kBackspace = "\b";
inline const std::string kEsc = "\x1b";
inline const std::string kSpace = " ";
inline const std::string kCalculatorKey = "C";  // F1 delivers it too
inline const std::string kPrinterKey = "P";     // F2 delivers it too

// Built from a braced list, so the leading '\0' is kept; building it from a C string would stop at
// the zero.
inline std::string ExtendedKey(std::uint8_t scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}
inline const std::string kHome = ExtendedKey(scan::Home);
inline const std::string kEnd = ExtendedKey(scan::End);
inline const std::string kUp = ExtendedKey(scan::Up);
inline const std::string kDown = ExtendedKey(scan::Down);
inline const std::string kLeft = ExtendedKey(scan::Left);
inline const std::string kRight = ExtendedKey(scan::Right);
inline const std::string kPgUp = ExtendedKey(scan::PgUp);
inline const std::string kPgDn = ExtendedKey(scan::PgDn);

}  // namespace quorv::fenworth
