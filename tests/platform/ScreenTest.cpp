/*
 * Checks the text page model: writing at the cursor, wrapping after column 80, scrolling confined
 * to the print window, clearing, colour bit masking, independent pages and a glyph for every byte.
 * Rows are read back through RowText, which drops trailing blanks, as the expected strings show.
 */
#include "platform/Screen.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/script/PageText.h"

namespace quorv {
namespace {

TEST(Screen, WriteWrapsFromColumn80OnlyWhenTheNextCharacterComes) {
  Screen s;
  s.Locate(3, 79);
  s.Write("ab");
  EXPECT_EQ(s.CharAt(3, 79), 'a');
  EXPECT_EQ(s.CharAt(3, 80), 'b');
  EXPECT_EQ(s.CursorRow(), 3);  // filling column 80 does not move to the next row yet
  s.Write("c");
  EXPECT_EQ(s.CharAt(4, 1), 'c');
  EXPECT_EQ(s.CursorRow(), 4);
  EXPECT_EQ(s.CursorColumn(), 2);
}

TEST(Screen, FillingTheBottomRightCellDoesNotScroll) {
  Screen s;
  s.Locate(1, 1);
  s.Write("top");
  s.Locate(25, 77);
  s.Write("Tree");
  EXPECT_EQ(RowText(s.page(0), 1), "top");
  // Row 25 holds the text in columns 77-80 and row 1 still reads top, so filling the last cell of
  // the page scrolled nothing.
  EXPECT_EQ(RowText(s.page(0), 25), std::string(76, ' ') + "Tree");
}

TEST(Screen, WriteLineScrollsOnlyThePrintWindow) {
  Screen s;
  s.Locate(1, 1);
  s.Write("title");
  s.Locate(25, 1);
  s.Write("legend");
  s.SetPrintWindow(3, 5);
  // The lines start at row 3. One, two and three fill rows 3-5, and each line end past row 5
  // scrolls only the window up a row. After four, the window reads three, four and a blank row,
  // the cursor is on row 5, and rows 1 and 25 are untouched.
  for (const char* line : {"one", "two", "three", "four"}) s.WriteLine(line);
  EXPECT_EQ(RowText(s.page(0), 1), "title");
  EXPECT_EQ(RowText(s.page(0), 3), "three");
  EXPECT_EQ(RowText(s.page(0), 4), "four");
  EXPECT_EQ(RowText(s.page(0), 5), "");
  EXPECT_EQ(RowText(s.page(0), 25), "legend");
  EXPECT_EQ(s.CursorRow(), 5);
  EXPECT_EQ(s.CursorColumn(), 1);
}

TEST(Screen, WriteLineBelowThePrintWindowNeverScrolls) {
  Screen s;
  s.SetPrintWindow(1, 10);
  s.Locate(1, 1);
  s.Write("keep");
  s.Locate(25, 1);
  // Row 25 lies outside the 1-10 window, so its line end neither scrolls row 1 away nor moves the
  // cursor off row 25.
  s.WriteLine("last");
  EXPECT_EQ(RowText(s.page(0), 1), "keep");
  EXPECT_EQ(RowText(s.page(0), 25), "last");
  EXPECT_EQ(s.CursorRow(), 25);
}

TEST(Screen, ClearScreenUsesTheBackgroundAndHomesTheCursorOfWhatWasCleared) {
  Screen s;
  s.Locate(2, 1);
  s.Write("x");
  s.Locate(20, 1);
  s.Write("y");
  s.SetPrintWindow(10, 20);
  s.SetColor(14, 9);  // background 9 shows blue
  // With false, only the print window (rows 10-20) is cleared and the cursor goes to its top. With
  // true, the whole page is cleared and the cursor goes to row 1, column 1.
  s.ClearScreen(false);
  EXPECT_EQ(s.CharAt(2, 1), 'x');
  EXPECT_EQ(s.CharAt(20, 1), ' ');
  // Only three bits of background 9 are kept, so cleared cells read 1. Row 9, outside the window,
  // keeps background 0.
  EXPECT_EQ(s.CellAt(15, 40).bg, 1);
  EXPECT_EQ(s.CellAt(9, 40).bg, 0);
  EXPECT_EQ(s.CursorRow(), 10);
  s.ClearScreen(true);
  EXPECT_EQ(s.CharAt(2, 1), ' ');
  EXPECT_EQ(s.CellAt(2, 1).bg, 1);
  EXPECT_EQ(s.CursorRow(), 1);
  EXPECT_EQ(s.CursorColumn(), 1);
}

TEST(Screen, ColoursKeepBlinkAndOnlyThreeBackgroundBits) {
  Screen s;
  // Foreground 30 is kept whole, blink bit included. Background 11 keeps only its low bits, giving
  // 3. The third argument becomes the border.
  s.SetColor(30, 11, 4);
  s.Write("z");
  const Cell c = s.CellAt(1, 1);
  EXPECT_EQ(c.fg, 30);
  EXPECT_EQ(c.bg, 3);
  EXPECT_EQ(s.Border(), 4);
}

TEST(Screen, PagesAreIndependentAndEachKeepsItsCursor) {
  Screen s;
  s.SetPages(1, 0);
  s.Locate(5, 5);
  s.Write("on one");
  s.SetPages(0, 0);
  EXPECT_EQ(s.CharAt(5, 5), ' ');
  EXPECT_EQ(s.CursorRow(), 1);
  // Copies page 1 onto the active page 0, which was just shown to be blank.
  s.CopyPage(1, 0);
  EXPECT_EQ(s.CharAt(5, 5), 'o');
  s.SetPages(1, 0);
  // Page 1 kept its own cursor: column 5 plus the six characters of "on one" gives 11.
  EXPECT_EQ(s.CursorColumn(), 11);
  EXPECT_THROW(s.SetPages(4, 0), std::out_of_range);
  EXPECT_THROW(s.SetPages(0, -1), std::out_of_range);
}

TEST(Screen, EveryByteIsAGlyph) {
  Screen s;
  // Carriage return and line feed bytes are drawn as glyphs, not obeyed, so everything stays on
  // row 1.
  s.Write(std::string("\x01\x0d\x0a\xc9\xcd", 5));
  EXPECT_EQ(RowText(s.page(0), 1), "☺♪◙╔═");
}

}  // namespace
}  // namespace quorv
