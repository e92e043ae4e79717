#include "platform/terminal/KeyDecoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace quorv {
namespace {

using Events = std::vector<InputEvent>;

KeyEvent Ch(std::uint8_t ch) {
  return KeyEvent{ch, 0};
}
KeyEvent Ext(std::uint8_t scan) {
  return KeyEvent{0, scan};
}
const KeyEvent kEsc = Ch(27);

Events Drain(KeyDecoder& decoder) {
  Events events;
  while (auto event = decoder.Next()) events.push_back(*event);
  return events;
}

// Everything the bytes give once no more input came.
Events Decode(const std::string& bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes);
  decoder.Flush();
  return Drain(decoder);
}

// The same bytes arriving one at a time, each read as its own chunk.
Events DecodeByteByByte(const std::string& bytes) {
  KeyDecoder decoder;
  for (char c : bytes) decoder.Feed(std::string(1, c));
  decoder.Flush();
  return Drain(decoder);
}

std::string Show(const Events& events) {
  std::string text;
  for (const InputEvent& event : events) {
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
      text += "key(" + std::to_string(key->ch) + "," + std::to_string(key->scan) + ") ";
    } else {
      const auto& mouse = std::get<MouseEvent>(event);
      text += "mouse(" + std::to_string(mouse.column) + "," + std::to_string(mouse.row) + "," +
              std::to_string(mouse.buttons) + ") ";
    }
  }
  return text;
}

struct Case {
  const char* family;
  std::string bytes;
  Events expected;
};

const std::vector<Case>& KeyCases() {
  static const std::vector<Case> cases = {
      // Ordinary keys
      {"plain", "a", {Ch('a')}},
      {"plain", "Q", {Ch('Q')}},
      {"plain", "\r", {Ch(13)}},
      {"plain", "\n", {Ch(13)}},
      {"plain", "\x7f", {Ch(8)}},
      {"plain", "\b", {Ch(8)}},
      {"plain", "\t", {Ch(9)}},
      {"plain", "\x13\x11", {Ch(19), Ch(17)}},  // Ctrl+S, Ctrl+Q
      {"plain", std::string(1, '\0'), {Ext(3)}},
      {"plain", "\x1b[Z", {Ext(15)}},  // Shift+Tab
      // UTF-8: what code page 437 has, and nothing else
      {"utf8", "\xc3\xa9", {Ch(130)}},  // é
      {"utf8", "\xc3\x84", {Ch(142)}},  // Ä
      {"utf8", "\xce\xa9", {Ch(234)}},  // Ω
      {"utf8", "\xc2\xa0", {Ch(255)}},  // no-break space
      {"utf8", "\xe2\x82\xac", {}},     // € is not in the code page
      {"utf8", "\xf0\x9f\x98\x80x", {Ch('x')}},
      // xterm
      {"xterm", "\x1bOP", {Ext(59)}},
      {"xterm", "\x1bOQ", {Ext(60)}},
      {"xterm", "\x1bOR", {Ext(61)}},
      {"xterm", "\x1bOS", {Ext(62)}},
      {"xterm", "\x1b[15~", {Ext(63)}},
      {"xterm", "\x1b[17~", {Ext(64)}},
      {"xterm", "\x1b[18~", {Ext(65)}},
      {"xterm", "\x1b[19~", {Ext(66)}},
      {"xterm", "\x1b[20~", {Ext(67)}},
      {"xterm", "\x1b[21~", {Ext(68)}},
      {"xterm", "\x1b[A", {Ext(72)}},
      {"xterm", "\x1b[B", {Ext(80)}},
      {"xterm", "\x1b[C", {Ext(77)}},
      {"xterm", "\x1b[D", {Ext(75)}},
      {"xterm", "\x1bOA", {Ext(72)}},
      {"xterm", "\x1bOD", {Ext(75)}},
      {"xterm", "\x1b[H", {Ext(71)}},
      {"xterm", "\x1b[F", {Ext(79)}},
      {"xterm", "\x1bOH", {Ext(71)}},
      {"xterm", "\x1bOF", {Ext(79)}},
      {"xterm", "\x1b[5~", {Ext(73)}},
      {"xterm", "\x1b[6~", {Ext(81)}},
      {"xterm", "\x1b[2~", {Ext(82)}},
      {"xterm", "\x1b[3~", {Ext(83)}},
      {"xterm", "\x1b[1;5P", {Ext(94)}},    // Ctrl+F1
      {"xterm", "\x1b[1;5Q", {Ext(95)}},    // Ctrl+F2
      {"xterm", "\x1b[1;3P", {Ext(104)}},   // Alt+F1
      {"xterm", "\x1b[1;3Q", {Ext(105)}},   // Alt+F2
      {"xterm", "\x1b[15;3~", {Ext(108)}},  // Alt+F5
      {"xterm", "\x1b[15;5~", {Ext(98)}},   // Ctrl+F5
      {"xterm", "\x1b[1;2P", {Ext(84)}},    // Shift+F1
      {"xterm", "\x1bO5P", {Ext(94)}},      // older xterm: modifier inside SS3
      {"xterm", "\x1bO3Q", {Ext(105)}},
      {"xterm", "\x1bO1;5Q", {Ext(95)}},
      {"xterm", "\x1b[1;2A", {Ext(72)}},   // Shift+Up is Up
      {"xterm", "\x1b[1;5D", {Ext(115)}},  // Ctrl+Left
      {"xterm", "\x1b[3;5~", {Ext(147)}},  // Ctrl+Del
      {"xterm", "\x1b[11~", {Ext(59)}},    // vt220 keyboard
      {"xterm", "\x1b[14~", {Ext(62)}},
      {"xterm", "\x1b[23~", {Ext(133)}},  // F11
      {"xterm", "\x1bOM", {Ch(13)}},      // keypad Enter
      {"xterm", "\x1bOq", {Ch('1')}},     // application keypad 1
      // tmux and screen
      {"tmux", "\x1b[1~", {Ext(71)}},
      {"tmux", "\x1b[4~", {Ext(79)}},
      {"tmux", "\x1bOB", {Ext(80)}},
      {"tmux", "\x1b[1;5P", {Ext(94)}},
      {"tmux", "\x1b[15;3~", {Ext(108)}},
      // rxvt
      {"rxvt", "\x1b[11~", {Ext(59)}},
      {"rxvt", "\x1b[12~", {Ext(60)}},
      {"rxvt", "\x1b[7~", {Ext(71)}},
      {"rxvt", "\x1b[8~", {Ext(79)}},
      {"rxvt", "\x1b[11^", {Ext(94)}},
      {"rxvt", "\x1b[12^", {Ext(95)}},
      {"rxvt", "\x1b\x1b[11~", {Ext(104)}},
      {"rxvt", "\x1b\x1b[12~", {Ext(105)}},
      {"rxvt", "\x1b\x1b[15~", {Ext(108)}},
      {"rxvt", "\x1b[25~", {Ext(86)}},  // Shift+F3
      {"rxvt", "\x1b[28$", {Ext(88)}},  // Shift+F5
      {"rxvt", "\x1b[a", {Ext(72)}},    // Shift+Up
      {"rxvt", "\x1bOa", {Ext(141)}},   // Ctrl+Up
      // Linux console
      {"linux", "\x1b[[A", {Ext(59)}},
      {"linux", "\x1b[[B", {Ext(60)}},
      {"linux", "\x1b[[E", {Ext(63)}},
      {"linux", "\x1b[17~", {Ext(64)}},
      {"linux", "\x1b[21~", {Ext(68)}},
      {"linux", "\x1b[1~", {Ext(71)}},
      {"linux", "\x1b[4~", {Ext(79)}},
      {"linux", "\x1b[3~", {Ext(83)}},
      // Second ways
      {"second way",
       "\x1b"
       "1",
       {Ext(59)}},
      {"second way",
       "\x1b"
       "5",
       {Ext(63)}},
      {"second way",
       "\x1b"
       "9",
       {Ext(67)}},
      {"second way",
       "\x1b"
       "0",
       {Ext(68)}},
      {"second way", "\x1bv", {Ext(104)}},
      {"second way", "\x1bV", {Ext(104)}},
      {"second way", "\x1bg", {Ext(105)}},
      {"second way",
       "\x1b"
       "e",
       {Ext(108)}},
      {"second way", "\x1bi", {Ext(94)}},
      {"second way", "\x1bL", {Ext(95)}},
      {"second way", "\x1bh", {Ext(71)}},  // Home
      {"second way", "\x1bN", {Ext(79)}},  // End
      {"second way", "\x1bu", {Ext(73)}},  // PgUp
      {"second way",
       "\x1b"
       "D",
       {Ext(81)}},  // PgDn
      // The keyboard protocol (flag 1, disambiguate): Esc, Alt and Ctrl with
      // text keys, and modified Enter, Tab and Backspace come as CSI ... u
      {"protocol", "\x1b[27u", {kEsc}},
      {"protocol", "\x1b[27;5u", {kEsc}},
      {"protocol", "\x1b[91;5u", {kEsc}},        // Ctrl+[
      {"protocol", "\x1b[118;3u", {Ext(104)}},   // Alt+V: Alt+F1's second way
      {"protocol", "\x1b[118;4u", {Ext(104)}},   // Alt+Shift+V
      {"protocol", "\x1b[103;3u", {Ext(105)}},   // Alt+G
      {"protocol", "\x1b[49;3u", {Ext(59)}},     // Alt+1: F1
      {"protocol", "\x1b[48;3u", {Ext(68)}},     // Alt+0: F10
      {"protocol", "\x1b[104;3u", {Ext(71)}},    // Alt+H: Home
      {"protocol", "\x1b[100;3u", {Ext(81)}},    // Alt+D: PgDn
      {"protocol", "\x1b[113;3u", {Ext(16)}},    // Alt+Q as on the PC
      {"protocol", "\x1b[109;3u", {Ext(50)}},    // Alt+M
      {"protocol", "\x1b[97:65;3u", {Ext(30)}},  // Alt+A with its shifted key
      {"protocol", "\x1b[99;5u", {Ch(3)}},       // Ctrl+C
      {"protocol", "\x1b[97;5u", {Ch(1)}},
      {"protocol", "\x1b[115;6u", {Ch(19)}},  // Ctrl+Shift+S
      {"protocol", "\x1b[92;5u", {Ch(28)}},   // Ctrl+backslash
      {"protocol", "\x1b[32;5u", {Ext(3)}},   // Ctrl+Space
      {"protocol", "\x1b[13;2u", {Ch(13)}},
      {"protocol", "\x1b[13;5u", {Ch(10)}},
      {"protocol", "\x1b[13;3u", {Ext(28)}},
      {"protocol", "\x1b[9;2u", {Ext(15)}},
      {"protocol", "\x1b[9;5u", {Ext(148)}},
      {"protocol", "\x1b[9;3u", {Ext(165)}},
      {"protocol", "\x1b[127;5u", {Ch(127)}},
      {"protocol", "\x1b[127;3u", {Ext(14)}},
      {"protocol", "\x1b[P", {Ext(59)}},
      {"protocol", "\x1b[1;3P", {Ext(104)}},
      {"protocol", "\x1b[1;5Q", {Ext(95)}},
      {"protocol", "\x1b[13~", {Ext(61)}},     // F3
      {"protocol", "\x1b[15;3~", {Ext(108)}},  // Alt+F5
      {"protocol", "\x1b[1;65P", {Ext(59)}},   // F1 with caps lock on
      {"protocol", "\x1b[1;129A", {Ext(72)}},  // Up with num lock on
      {"protocol", "\x1b[57399u", {Ch('0')}},  // the keypad's own keys
      {"protocol", "\x1b[57411u", {Ch('*')}},
      {"protocol", "\x1b[57414u", {Ch(13)}},
      {"protocol", "\x1b[57417u", {Ext(75)}},
      {"protocol", "\x1b[57423u", {Ext(71)}},
      {"protocol", "\x1b[57426;5u", {Ext(147)}},  // Ctrl+keypad Del
      {"protocol", "\x1b[97;2u", {Ch('A')}},      // text as a report
      {"protocol", "\x1b[233u", {Ch(130)}},       // é
      {"protocol", "\x1b[57358u", {}},            // caps lock
      {"protocol", "\x1b[57376u", {}},            // F13
      {"protocol", "\x1b[57427u", {}},            // keypad begin
      {"protocol", "\x1b[97;9u", {}},             // Super+A
      {"protocol", "\x1b[97;7u", {}},             // Ctrl+Alt+A
      {"protocol", "\x1b[27;1:3u", {}},           // a release
      {"protocol", "\x1b[233;3u", {}},            // Alt+é has no PC code
      // Answers to the start-up queries are no keys
      {"reply", "\x1b[?1u", {}},
      {"reply", "\x1b[?0u", {}},
      {"reply", "\x1b[?62;22c", {}},
      {"reply", "\x1b[>83;40900;0c", {}},
      // Esc
      {"esc", "\x1b", {kEsc}},
      {"esc", "\x1bq", {kEsc, Ch('q')}},
      {"esc", "\x1b\r", {kEsc, Ch(13)}},
      // Several keys in one read
      {"mixed", "\x1b[Aab\x1bOP", {Ext(72), Ch('a'), Ch('b'), Ext(59)}},
      // Garbage and cut-off input leaves nothing behind
      {"garbage", "\x1b[999~", {}},
      {"garbage", "\x1b[1;5", {}},
      {"garbage", "\x1b[?1;2c", {}},  // a terminal's reply, not a key
      {"garbage", "\x1b[1;2x", {}},
      {"garbage", "\x1b[I", {}},  // focus report
      {"garbage", "\x1b[200~", {}},
      {"garbage", "\x1b[1;7P", {}},  // Ctrl+Alt+F1 has no PC code
      {"garbage", "\x1b[1;9P", {}},  // Meta
      {"garbage", "\x1bO", {}},
      {"garbage", "\x1b[[Z", {}},
      {"garbage", "\x1b[12\x1b[A", {Ext(72)}},  // a new sequence cuts the old one off
      {"garbage", "\x1b[12\rx", {Ch(13), Ch('x')}},
      {"garbage", "\x1b[" + std::string(100, '1') + "~a", {Ch('a')}},
      {"garbage", "\xc3", {}},
      {"garbage",
       "\xff\xfe"
       "a",
       {Ch('a')}},
      {"garbage", "\xc0\xaf", {}},      // overlong
      {"garbage", "\xc3(", {Ch('(')}},  // broken UTF-8
      {"garbage", "\x1b[<0;1M", {}},    // mouse report short of a number
  };
  return cases;
}

TEST(KeyDecoderTest, DecodesEveryKeyOfEveryTerminalFamily) {
  for (const Case& c : KeyCases()) {
    EXPECT_EQ(Show(Decode(c.bytes)), Show(c.expected))
        << c.family << " bytes " << testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoderTest, GivesTheSameKeysWhenBytesArriveOneAtATime) {
  for (const Case& c : KeyCases()) {
    if (c.bytes.starts_with("\x1b\x1b")) continue;  // split, these are two Esc keys by design
    EXPECT_EQ(Show(DecodeByteByByte(c.bytes)), Show(c.expected))
        << c.family << " bytes " << testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoderTest, FunctionKeysOfEachFamilyAreF1ToF10) {
  struct Family {
    const char* name;
    std::vector<std::string> f1ToF10;
  };
  const std::vector<Family> families = {
      {"xterm",
       {"\x1bOP", "\x1bOQ", "\x1bOR", "\x1bOS", "\x1b[15~", "\x1b[17~", "\x1b[18~", "\x1b[19~",
        "\x1b[20~", "\x1b[21~"}},
      {"rxvt / vt220",
       {"\x1b[11~", "\x1b[12~", "\x1b[13~", "\x1b[14~", "\x1b[15~", "\x1b[17~", "\x1b[18~",
        "\x1b[19~", "\x1b[20~", "\x1b[21~"}},
      {"linux",
       {"\x1b[[A", "\x1b[[B", "\x1b[[C", "\x1b[[D", "\x1b[[E", "\x1b[17~", "\x1b[18~", "\x1b[19~",
        "\x1b[20~", "\x1b[21~"}},
      {"second way",
       {"\x1b"
        "1",
        "\x1b"
        "2",
        "\x1b"
        "3",
        "\x1b"
        "4",
        "\x1b"
        "5",
        "\x1b"
        "6",
        "\x1b"
        "7",
        "\x1b"
        "8",
        "\x1b"
        "9",
        "\x1b"
        "0"}},
  };
  for (const Family& family : families) {
    for (int n = 1; n <= 10; ++n) {
      const std::string& bytes = family.f1ToF10[n - 1];
      EXPECT_EQ(Show(Decode(bytes)), Show({Ext(static_cast<std::uint8_t>(58 + n))}))
          << family.name << " F" << n;
    }
  }
}

// Whatever arrives, in whatever pieces: no crash, and mouse cells stay on the page.
TEST(KeyDecoderTest, SurvivesRandomInput) {
  std::mt19937 random(1234);
  const std::string alphabet =
      "\x1b\x1b\x1b[[O<;;0123456789~^$@MmABCDPQRSHFZ\xc3\xa9\xff\x80"
      "a\r";
  for (int round = 0; round < 2000; ++round) {
    KeyDecoder decoder;
    std::string chunk;
    for (int i = std::uniform_int_distribution(1, 40)(random); i > 0; --i) {
      chunk += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
      if (std::uniform_int_distribution(0, 5)(random) == 0) {
        decoder.Feed(chunk);
        chunk.clear();
      }
    }
    decoder.Feed(chunk);
    decoder.Flush();
    EXPECT_FALSE(decoder.PendingDelay().has_value());
    for (const InputEvent& event : Drain(decoder)) {
      if (const auto* mouse = std::get_if<MouseEvent>(&event)) {
        EXPECT_TRUE(mouse->column >= 1 && mouse->column <= 80 && mouse->row >= 1 &&
                    mouse->row <= 25);
      }
    }
  }
}

TEST(KeyDecoderTest, MouseReportsTrackHeldButtons) {
  struct Step {
    std::string bytes;
    Events expected;
  };
  const std::vector<Step> steps = {
      {"\x1b[<0;10;5M", {MouseEvent{10, 5, 1}}},     // left down
      {"\x1b[<32;11;5M", {MouseEvent{11, 5, 1}}},    // dragged
      {"\x1b[<2;11;5M", {MouseEvent{11, 5, 3}}},     // right down too
      {"\x1b[<0;11;5m", {MouseEvent{11, 5, 2}}},     // left up
      {"\x1b[<2;12;6m", {MouseEvent{12, 6, 0}}},     // right up
      {"\x1b[<1;3;4M", {MouseEvent{3, 4, 4}}},       // middle down
      {"\x1b[<35;20;7M", {MouseEvent{20, 7, 0}}},    // moved with nothing held
      {"\x1b[<64;20;7M\x1b[<65;1;1M", {}},           // wheel
      {"\x1b[<0;100;40M", {MouseEvent{80, 25, 1}}},  // beyond the page: its edge
      {"\x1b[<3;1;1m\x1b[<35;1;1M", {MouseEvent{1, 1, 1}, MouseEvent{1, 1, 0}}},
      // X10 and urxvt encodings
      {std::string("\x1b[M") + char(32 + 2) + char(32 + 7) + char(32 + 9), {MouseEvent{7, 9, 2}}},
      {std::string("\x1b[M") + char(32 + 3) + char(32 + 7) + char(32 + 9), {MouseEvent{7, 9, 0}}},
      {"\x1b[32;4;5M", {MouseEvent{4, 5, 1}}},
  };
  KeyDecoder decoder;
  for (const Step& step : steps) {
    decoder.Feed(step.bytes);
    EXPECT_EQ(Show(Drain(decoder)), Show(step.expected)) << testing::PrintToString(step.bytes);
  }
  decoder.ReleaseButtons();
  EXPECT_EQ(decoder.HeldButtons(), 0);
}

TEST(KeyDecoderTest, LoneEscWaitsForTheWindowAndASequenceForItsRest) {
  KeyDecoder decoder(true, 0.75);
  EXPECT_FALSE(decoder.PendingDelay().has_value());
  decoder.Feed("\x1b");
  EXPECT_FALSE(decoder.HasEvent());
  EXPECT_EQ(decoder.PendingDelay(), 0.75);
  decoder.Flush();
  EXPECT_EQ(Show(Drain(decoder)), Show({kEsc}));

  decoder.Feed("\x1b[1;");
  EXPECT_EQ(decoder.PendingDelay(), KeyDecoder::kSequenceDelay);
  decoder.Feed("5P");
  EXPECT_FALSE(decoder.PendingDelay().has_value());
  EXPECT_EQ(Show(Drain(decoder)), Show({Ext(94)}));

  decoder.Feed("\xce");  // half a character
  EXPECT_EQ(decoder.PendingDelay(), KeyDecoder::kSequenceDelay);
  decoder.Feed("\xa9");
  EXPECT_EQ(Show(Drain(decoder)), Show({Ch(234)}));
}

TEST(KeyDecoderTest, EscTypedAloneThenAKeySequenceIsTwoKeys) {
  KeyDecoder decoder;
  decoder.Feed("\x1b");
  decoder.Feed("\x1b[B");  // Esc, then Down, as separate reads
  EXPECT_EQ(Show(Drain(decoder)), Show({kEsc, Ext(80)}));

  decoder.Feed("\x1b\x1b[B");  // one read: rxvt's Alt+Down
  EXPECT_EQ(Show(Drain(decoder)), Show({Ext(160)}));

  decoder.Feed("\x1b\x1b");  // Esc twice in one read
  EXPECT_EQ(Show(Drain(decoder)), Show({kEsc}));
  decoder.Flush();
  EXPECT_EQ(Show(Drain(decoder)), Show({kEsc}));

  decoder.Feed("\x1b");  // Esc, then a digit typed within the window
  decoder.Feed("2");
  EXPECT_EQ(Show(Drain(decoder)), Show({Ext(60)}));
}

// GNU screen sends an Esc typed just before a key together with it; outside
// rxvt, Esc then F2 must stay two keys and never become Alt+F2 (group copy).
TEST(KeyDecoderTest, OutsideRxvtEscBeforeAKeyIsNeverAlt) {
  KeyDecoder decoder;
  decoder.SetRxvtAlt(false);
  decoder.Feed("\x1b\x1b[12~");
  EXPECT_EQ(Show(Drain(decoder)), Show({kEsc, Ext(60)}));
  decoder.Feed("\x1b\x1bOQ\x1b\x1bOB\x1b\x1b");
  decoder.Flush();
  EXPECT_EQ(Show(Drain(decoder)), Show({kEsc, Ext(60), kEsc, Ext(80), kEsc, kEsc}));
  decoder.Feed(
      "\x1b"
      "5");  // the second ways are the same
  EXPECT_EQ(Show(Drain(decoder)), Show({Ext(63)}));
}

// With the keyboard protocol Esc is a sequence of its own and acts at once; a
// raw ESC byte then only starts a sequence and waits no longer than one.
TEST(KeyDecoderTest, UnderTheKeyboardProtocolEscNeedsNoWait) {
  KeyDecoder decoder(true, 0.5);
  EXPECT_FALSE(decoder.replies().keyboardProtocol);
  decoder.Feed("\x1b[?0u\x1b[>1;4000;29c\x1b[?62;22c");
  EXPECT_TRUE(decoder.replies().keyboardProtocol);
  EXPECT_TRUE(decoder.replies().primaryAttributes);
  EXPECT_EQ(decoder.replies().terminalKind, 1);
  EXPECT_FALSE(decoder.HasEvent());

  decoder.SetKeyboardProtocol(true);
  decoder.Feed("\x1b[27u");
  EXPECT_FALSE(decoder.PendingDelay().has_value());
  EXPECT_EQ(Show(Drain(decoder)), Show({kEsc}));
  decoder.Feed("\x1b");
  EXPECT_EQ(decoder.PendingDelay(), KeyDecoder::kSequenceDelay);
  decoder.Feed("[27u");
  EXPECT_EQ(Show(Drain(decoder)), Show({kEsc}));

  KeyDecoder screen;
  screen.Feed("\x1b[>83;40900;0c\x1b[?1;2c");
  EXPECT_FALSE(screen.replies().keyboardProtocol);
  EXPECT_EQ(screen.replies().terminalKind, 83);
}

TEST(KeyDecoderTest, Latin1TerminalsMapToTheCodePageToo) {
  KeyDecoder decoder(false);
  decoder.Feed("\xe9\xc4\xa4x");  // é Ä ¤ (not in the code page) x
  EXPECT_EQ(Show(Drain(decoder)), Show({Ch(130), Ch(142), Ch('x')}));
}

}  // namespace
}  // namespace quorv
