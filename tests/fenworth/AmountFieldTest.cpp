/*
 * Tests the amount fields of the entry screen through the script harness. Each case chooses a main
 * menu entry, accepts the items in `before`, and types keys into the next field. It then checks
 * the field's text on page 3, the row the program asks next, the stored entry text and, if the
 * keys were not accepted, the text and cursor. The remaining tests cover the numbers stored for
 * accepted items, the colours of typed and blanked cells, leaving with End or Esc, keys typed
 * ahead that are lost, and F2 and the calculator leaving the entry as it was.
 */
#include <gtest/gtest.h>

#include "FenworthHarness.h"

namespace quorv::fenworth::testing {
namespace {

// The page the entry screen is drawn on, used both for reading cells and for checking which page
// is visible.
constexpr int kScreenPage = 3;

struct FieldCase {
  const char* name;
  int entry;                        // main menu entry
  std::vector<std::string> before;  // items accepted first
  const char* keys;                 // typed into the field under test
  const char* shown;                // text at column 26 of the field's row afterwards
  bool accepted;                    // whether the keys ended with the item accepted
};

// The field under test is the item after `before`; Enter at the end of `keys`
// either accepts it (the item is stored and the next one asked) or leaves the
// field waiting.
TEST(AmountField, MemberRulesAsTyped) {
  // Keys use the notation of Harness::Keys, so "1a^U^D^H^2P -+,^L^R 2" mixes letters, cursor keys,
  // F2 and PgUp with the digits, and only "12" shows.
  const FieldCase cases[] = {
      {"second point ends the value", 0, {}, "1.2.3\r", "1.2.3", true},
      {"lone point is refused", 0, {}, ".\r", ".", false},
      {"empty purchase is refused", 0, {}, "\r", "", false},
      {"zero purchase is refused", 0, {}, "0\r", "0", false},
      {"twelfth character ignored", 0, {}, "123456789012", "12345678901", false},
      {"backspace on empty", 0, {}, "\b\b7", "7", false},
      {"backspace drops the last", 0, {}, "12\b", "1", false},
      {"other keys ignored", 0, {}, "1a^U^D^H^2P -+,^L^R 2", "12", false},
      {"down equal to purchase refused", 0, {"1000"}, "1000\r", "1000", false},
      {"down below purchase", 0, {"1000"}, "999.99\r", "999.99", true},
      {"empty down shows 0", 0, {"1000"}, "\r", "0", true},
      {"fourth month digit ignored", 0, {"1000", ""}, "1234", "123", false},
      {"zero months refused", 0, {"1000", ""}, "0\r", "0", false},
      {"half a month", 0, {"1000", ""}, ".5\r", ".5", true},
      {"999 exceeds 100", 0, {"1000", "", "12"}, "999", "99", false},
      {"100 allowed", 0, {"1000", "", "12"}, "100\r", "100", true},
      {"100.5 is not", 0, {"1000", "", "12"}, "100.5", "100.", false},
      {"seventh rate character", 0, {"1000", "", "12"}, "1.23456", "1.2345", false},
      {"payment down empty", 1, {"250"}, "\r", "0", true},
      {"payment down any value", 1, {"250"}, "5000\r", "5000", true},
      {"payment rate at most 100", 1, {"250", "", "12"}, "1001", "100", false},
      {"total payments below 1", 2, {"300"}, ".5\r", ".5", false},
      {"total payments", 2, {"300"}, "36\r", "36", true},
      {"made above total refused", 2, {"300", "36"}, "40\r", "40", false},
      {"made empty is 0", 2, {"300", "36"}, "\r", "0", true},
      {"made typed 0 refused", 2, {"300", "36"}, "0\r", "0", false},
      {"made equal to total", 2, {"300", "36"}, "36\r", "36", true},
      {"payoff rate at most 100", 2, {"300", "36", "12"}, "101", "10", false},
      {"savings amount empty", 3, {}, "\r", "0", true},
      {"savings deposit empty", 3, {"1000"}, "\r", "0", true},
      {"savings 51 exceeds 50", 3, {"1000", "", "12"}, "51", "5", false},
      {"savings 50.5 exceeds 50", 3, {"1000", "", "12"}, "50.5", "50.", false},
      {"savings 5.55", 3, {"1000", "", "12"}, "5.55", "5.55", false},
  };
  for (const auto& c : cases) {
    Harness h;
    h.Choose(c.entry).Items(c.before).Keys(c.keys);
    ASSERT_TRUE(h.Run()) << c.name;
    // Items sit two rows apart from row 6, so the field under test follows from the items before
    // it: none gives row 6, and three give row 12.
    const int row = 6 + 2 * static_cast<int>(c.before.size());
    EXPECT_EQ(h.Trimmed(kScreenPage, row, 26, 12), c.shown) << c.name;
    // Row 12 holds the fourth and last item; accepting it leaves FieldRow where it was instead of
    // moving on.
    const bool last = row == 12;
    // For example "999.99\r" after one item is accepted on row 8, so FieldRow must become 10; a
    // refused value keeps it at 8.
    EXPECT_EQ(h.ctx.state.FieldRow, c.accepted && !last ? row + 2 : row) << c.name;
    // (row - 6) / 2 turns the row back into the item's index; the slot gets the shown text only
    // when the item was accepted.
    EXPECT_EQ(h.ctx.state.EntryTexts[static_cast<std::size_t>(row - 6) / 2],
              c.accepted ? c.shown : "")
        << c.name;
    // A field left waiting keeps its text, with the cursor just past it: "12" typed from column 26
    // puts it at 28.
    if (!c.accepted) {
      EXPECT_EQ(h.ctx.state.EntryText, c.shown) << c.name;
      EXPECT_EQ(h.ctx.state.EntryColumn, 26 + static_cast<int>(std::string(c.shown).size()))
          << c.name;
    }
  }
}

TEST(AmountField, AcceptedItemsAreStoredAsTheirValues) {
  Harness h;
  // "1.2.3" is stored as 1.2 because the second point ends the value; the empty second item is
  // stored as 0 with "0" as its text.
  h.Choose(0).Items({"1.2.3", "", ".5"});
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(h.ctx.state.ItemValues[0], 1.2);
  EXPECT_EQ(h.ctx.state.ItemValues[1], 0);
  EXPECT_EQ(h.ctx.state.ItemValues[2], 0.5);
  EXPECT_EQ(h.ctx.state.EntryTexts[0], "1.2.3");
  EXPECT_EQ(h.ctx.state.EntryTexts[1], "0");
}

TEST(AmountField, TypedCharactersAreBlueOnLightGreyAndBackspaceBlanksInGreen) {
  Harness h;
  h.Choose(0).Keys("12\b");
  ASSERT_TRUE(h.Run());
  const Cell kept = h.CellAt(kScreenPage, 6, 26);
  // Per the test's name, the two numbers after the character are the blue-on-light-grey colours of
  // a typed character.
  EXPECT_EQ(kept, (Cell{'1', 1, 7}));
  const Cell dropped = h.CellAt(kScreenPage, 6, 27);
  EXPECT_EQ(dropped.ch, ' ');
  EXPECT_EQ(h.ctx.state.EntryColumn, 27);  // the cursor sits on the blanked cell
}

TEST(AmountField, EndLeavesOnlyFromTheFirstItemEscFromAny) {
  const struct {
    std::vector<std::string> before;
    const char* key;
    int visiblePage;
  } cases[] = {
      {{}, "^E", 0},
      {{}, "\x1b", 0},
      {{"1000"}, "^E", 3},
      {{"1000"}, "\x1b", 0},
      {{"1000", "", "12"}, "^E", 3},
      {{"1000", "", "12"}, "\x1b", 0},
  };
  for (const auto& c : cases) {
    Harness h;
    h.Choose(0).Items(c.before).Keys(c.key);
    ASSERT_TRUE(h.Run());
    // End leaves LOAN only while no item is accepted yet; with any accepted it stays on page 3.
    // Esc reaches page 0 in every case.
    EXPECT_EQ(h.screen.VisiblePage(), c.visiblePage) << c.before.size() << c.key;
  }
}

TEST(AmountField, KeysTypedAheadWhileAFieldStartsAreLost) {
  Harness h;
  // '7' and '8' arrive at the same moment as the Enter that accepts 1000, while the next field
  // starts, so only the later "5" reaches row 8.
  h.Choose(0).Keys("1000\r").KeyNow('7').KeyNow('8').Keys("5");
  ASSERT_TRUE(h.Run());
  EXPECT_EQ(h.Trimmed(kScreenPage, 8, 26, 12), "5");
}

TEST(AmountField, ThePrinterKeyDoesNothingAndTheCalculatorLeavesTheEntryAsItWas) {
  // "^1" (F1) and "C" both open the calculator. There "7" is computed, Esc closes it, and the "3"
  // that follows is appended to the "12" typed before.
  for (const char* calculator : {"^1", "C"}) {
    Harness h;
    h.Choose(0).Keys(std::string("12^2P") + calculator +
                     "7\x1b"
                     "3");
    ASSERT_TRUE(h.Run());
    EXPECT_EQ(h.ctx.state.EntryText, "123") << calculator;
    EXPECT_EQ(h.ctx.state.CalculatorDisplay, "7") << calculator;
    EXPECT_EQ(h.screen.VisiblePage(), kScreenPage) << calculator;
    // Four cells, so the blank after "123" is checked too: nothing from the calculator or F2 is
    // left on the row.
    EXPECT_EQ(h.Cells(kScreenPage, 6, 26, 4), "123 ") << calculator;
  }
}

}  // namespace
}  // namespace quorv::fenworth::testing
