#pragma once

#include <array>
#include <cstdint>

namespace quorv {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kPageCount = 4;

// One character cell of the text screen: a code-page-437 byte and its colours.
// The foreground is 0-31 (16-31 blink); only the low three bits of a background
// exist on the adapter, so the background is kept as 0-7.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A page of 25 rows by 80 columns, row-major, row 1 column 1 first.
struct Page {
  std::array<Cell, kRows * kColumns> cells{};

  Cell& at(int row, int column) { return cells[(row - 1) * kColumns + (column - 1)]; }
  const Cell& at(int row, int column) const {
    return cells[(row - 1) * kColumns + (column - 1)];
  }
  friend bool operator==(const Page&, const Page&) = default;
};

}  // namespace quorv
