#include "platform/ShownText.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

TEST(ShownText, ControlCharactersOfBothRangesAreShownNotObeyed) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain/path name.txt", "plain/path name.txt"},
      {"away\x1b[2J", "away\\x1b[2J"},  // C0: ESC
      {"bell\a\r\n\x7f", "bell\\x07\\x0d\\x0a\\x7f"},
      {"csi\x9b"
       "2J",
       "csi\\x9b2J"},  // a lone 8-bit CSI
      {"osc\x9d"
       "0;title\x9c",
       "osc\\x9d0;title\\x9c"},
      {"utf8 c1 \xc2\x9b"
       "2J",
       "utf8 c1 \\xc2\\x9b2J"},                    // U+009B written as UTF-8
      {"latin1 \xe9t\xe9", "latin1 \\xe9t\\xe9"},  // not UTF-8: each byte shown
      {"caf\xc3\xa9 \xc3\x9b \xe2\x82\xac \xf0\x9f\x98\x80",
       "caf\xc3\xa9 \xc3\x9b \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"nbsp\xc2\xa0", "nbsp\xc2\xa0"},    // U+00A0 is the first printable one
      {"cut \xe2\x82", "cut \\xe2\\x82"},  // a character cut short
      {"overlong \xc0\xaf \xe0\x80\xaf", "overlong \\xc0\\xaf \\xe0\\x80\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
      {std::string("nul\0x", 5), "nul\\x00x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownText(c.text), c.shown) << testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace quorv
