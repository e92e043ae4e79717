/*
 * Checks the code page 437 tables. Each tested byte maps to a Unicode glyph and to a single ASCII
 * fallback character, and a whole string converts to UTF-8 byte by byte.
 */
#include "platform/Cp437.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

TEST(Cp437, ControlCodesAndBoxCharactersAreGlyphs) {
  struct Case {
    int code;
    char32_t glyph;
    // This is the fallback where only ASCII can be shown: single and double box lines become | - =
    // +, and arrows become ^ v < >.
    char ascii;
  } cases[] = {
      {1, U'☺', '?'},   {16, U'►', '>'},  {17, U'◄', '<'},  {24, U'↑', '^'},  {25, U'↓', 'v'},
      {65, U'A', 'A'},  {127, U'⌂', '^'}, {179, U'│', '|'}, {186, U'║', '|'}, {187, U'╗', '+'},
      {193, U'┴', '+'}, {196, U'─', '-'}, {205, U'═', '='}, {219, U'█', '#'}, {255, 0xA0, ' '},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.glyph) << c.code;
    EXPECT_EQ(Cp437ToAscii(static_cast<std::uint8_t>(c.code)), c.ascii) << c.code;
  }
}

TEST(Cp437, Utf8OfAText) {
  EXPECT_EQ(Cp437ToUtf8("\xc9\xcd\x10 A"), "╔═► A");
}

}  // namespace
}  // namespace quorv
