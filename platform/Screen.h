#pragma once

#include <array>
#include <string_view>

#include "platform/Page.h"

namespace quorv {

// The PC colour text screen: four pages of 25 x 80 cells, of which one is
// written to (active) and one is shown (visible). Each page keeps its own cursor,
// as the video BIOS does. Knows nothing of terminals.
class Screen {
 public:
  Screen();

  // Chooses the page written to and the page shown; pages are 0-3.
  // Throws std::out_of_range for any other page.
  void SetPages(int active, int visible);
  int ActivePage() const { return active_; }
  int VisiblePage() const { return visible_; }

  void CopyPage(int from, int to);

  // Blanks the whole active page, or only the rows of the print window, in the
  // current background; the cursor goes to the top-left of what was cleared.
  void ClearScreen(bool whole = true);

  // Rows in which WriteLine scrolls; other rows never move.
  void SetPrintWindow(int top, int bottom);
  int PrintWindowTop() const { return windowTop_; }
  int PrintWindowBottom() const { return windowBottom_; }

  void Locate(int row, int column);
  void ShowCursor(bool on) { cursorShown_ = on; }
  bool CursorShown() const { return cursorShown_; }
  int CursorRow() const { return cursors_[active_].row; }
  int CursorColumn() const { return cursors_[active_].column; }
  // The cursor of the visible page, as the adapter shows it.
  int VisibleCursorRow() const { return cursors_[visible_].row; }
  int VisibleCursorColumn() const { return cursors_[visible_].column; }

  // Foreground 0-31 (16 added for blinking), background of which the low three
  // bits count; the border is the surround of the text area.
  void SetColor(int foreground, int background);
  void SetColor(int foreground, int background, int border);
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }
  int Border() const { return border_; }

  // Writes each byte as its code-page-437 glyph at the cursor in the current
  // colours. After column 80 the next character goes to column 1 of the next row.
  void Write(std::string_view text);
  // Write, then go to column 1 of the next row, scrolling the print window.
  void WriteLine(std::string_view text = {});

  int CharAt(int row, int column) const { return page(active_).at(row, column).ch; }
  Cell CellAt(int row, int column) const { return page(active_).at(row, column); }

  const Page& page(int n) const { return pages_.at(n); }
  Page& page(int n) { return pages_.at(n); }

 private:
  struct Cursor {
    int row = 1;
    int column = 1;
    bool wrapPending = false;  // the last write filled column 80
  };

  void Put(std::uint8_t ch);
  void NewLine();
  void ScrollWindow(Page& p);
  Cell Blank() const;

  std::array<Page, kPageCount> pages_{};
  std::array<Cursor, kPageCount> cursors_{};
  int active_ = 0;
  int visible_ = 0;
  int windowTop_ = 1;
  int windowBottom_ = kRows;
  int fg_ = 7;
  int bg_ = 0;
  int border_ = 0;
  bool cursorShown_ = false;
};

}  // namespace quorv
