#pragma once

#include <string>
#include <string_view>

#include "fenworth/Fenworth.h"

namespace quorv::fenworth {

// Video pages.
constexpr int kMenuPage = 0;
constexpr int kCalculatorPage = 1;
constexpr int kFramePage = 2;
constexpr int kScreenPage = 3;

// Box and arrow characters of code page 437.
constexpr char kDoubleVertical = '\xBA';       // 186
constexpr char kDoubleTopLeft = '\xC9';        // 201
constexpr char kDoubleTopRight = '\xBB';       // 187
constexpr char kDoubleBottomLeft = '\xC8';     // 200
constexpr char kDoubleBottomRight = '\xBC';    // 188
constexpr char kDoubleHorizontal = '\xCD';     // 205
inline const std::string kArrow = "\xCD\x10";  // 205, 16

// Blink period of the cursor and of the clock line, and how long the cursor stays lit.
constexpr double kBlinkPeriod = 0.3;
constexpr double kCursorOffDelay = 0.07;
// Every tone lasts one tick of the PC clock.
constexpr double kToneTicks = 1;

// Sets the colours and writes text at a place of the active page.
void WriteAt(Screen& screen, int row, int column, std::string_view text, int foreground,
             int background);
std::string Spaces(int count);

// The date and time on the title bar of the active screen, colour 1 on 7.
void ClockLine(Fenworth& ctx);

// Seconds since the blink time, across midnight too.
double SinceBlink(Fenworth& ctx);
void SetBlinkTime(Fenworth& ctx);
// Sleeps until a key arrives or more than `seconds` have passed since the blink
// time, so a waiting field wakes only for its blink and clock.
void WaitSinceBlink(Fenworth& ctx, double seconds);

}  // namespace quorv::fenworth
