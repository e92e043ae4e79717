/*
 * Holds four 25x80 text pages, each with its own cursor, and writes characters to the active page
 * in the current colours. SetPages chooses which page takes writes and which one shows. The
 * colours and the print window are shared by all pages. Writing past column 80 wraps only when the
 * next character arrives, and NewLine scrolls only the rows of the print window.
 */
#include "platform/Screen.h"

#include <algorithm>
#include <stdexcept>

namespace quorv {
namespace {

void CheckPage(int n) {
  // Valid pages are 0-3, one for each entry of pages_.
  if (n < 0 || n >= kPageCount) throw std::out_of_range("no such video page");
}

}  // namespace

Screen::Screen() {
  // Each page starts as spaces in the colours that fg_ and bg_ hold at construction.
  for (auto& p : pages_) p.cells.fill(Blank());
}

void Screen::SetPages(int active, int visible) {
  CheckPage(active);
  CheckPage(visible);
  active_ = active;
  visible_ = visible;
}

void Screen::CopyPage(int from, int to) {
  CheckPage(from);
  CheckPage(to);
  pages_[to] = pages_[from];
}

Cell Screen::Blank() const {
  // bg_ keeps 0-15, but a cell stores only the low three bits.
  return Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_ & 7)};
}

void Screen::ClearScreen(bool whole) {
  Page& p = pages_[active_];
  const int top = whole ? 1 : windowTop_;
  const int bottom = whole ? kRows : windowBottom_;
  // Rows are contiguous in row-major order, so one fill covers rows top to bottom; the +1 includes
  // the last cell of the bottom row.
  std::fill(&p.at(top, 1), &p.at(bottom, kColumns) + 1, Blank());
  cursors_[active_] = Cursor{top, 1, false};
}

void Screen::SetPrintWindow(int top, int bottom) {
  // A one-row window (top == bottom) is allowed.
  if (top < 1 || bottom > kRows || top > bottom) throw std::out_of_range("bad print window");
  windowTop_ = top;
  windowBottom_ = bottom;
  cursors_[active_] = Cursor{top, 1, false};
}

void Screen::Locate(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns)
    throw std::out_of_range("cursor position off the screen");
  cursors_[active_] = Cursor{row, column, false};
}

void Screen::SetColor(int foreground, int background) {
  fg_ = foreground & 31;
  bg_ = background & 15;
}

void Screen::SetColor(int foreground, int background, int border) {
  SetColor(foreground, background);
  border_ = border & 15;
}

void Screen::ScrollWindow(Page& p) {
  // Moves rows top+1 to bottom up by one row. With a one-row window the copy range is empty and
  // only the fill blanks that row.
  std::copy(&p.at(windowTop_ + 1, 1), &p.at(windowBottom_, kColumns) + 1, &p.at(windowTop_, 1));
  std::fill(&p.at(windowBottom_, 1), &p.at(windowBottom_, kColumns) + 1, Blank());
}

// Moves to column 1 of the next row. On the last row of the print window the
// window scrolls; below the window the cursor stays on row 25.
void Screen::NewLine() {
  Cursor& c = cursors_[active_];
  c.column = 1;
  c.wrapPending = false;
  // A cursor above the window, or between its bottom and row 25, just moves down a row.
  if (c.row == windowBottom_) {
    ScrollWindow(pages_[active_]);
  } else if (c.row < kRows) {
    ++c.row;
  }
}

void Screen::Put(std::uint8_t ch) {
  Cursor& c = cursors_[active_];
  // A wrap left pending at column 80 happens here, before the character is stored.
  if (c.wrapPending) NewLine();
  pages_[active_].at(c.row, c.column) =
      Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_ & 7)};
  if (c.column == kColumns) {
    c.wrapPending = true;  // wrap only when the next character comes
  } else {
    ++c.column;
  }
}

void Screen::Write(std::string_view text) {
  // The cast keeps bytes above 127 as code-page-437 codes.
  for (char ch : text) Put(static_cast<std::uint8_t>(ch));
}

void Screen::WriteLine(std::string_view text) {
  Write(text);
  // After exactly 80 characters the wrap is still pending. NewLine clears it, so this gives a
  // single line break, not two.
  NewLine();
}

}  // namespace quorv
