#include "platform/terminal/KeyDecoder.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/Cp437.h"
#include "platform/Page.h"
#include "platform/Utf8.h"

namespace quorv {
namespace {

constexpr char kEsc = '\x1b';
constexpr KeyEvent kEscKey{27, 0};
constexpr std::size_t kMaxSequence = 64;  // longer ones are garbage

// Keys that have an extended code, in the order of the tables below.
enum class Named {
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Home,
  Up,
  PgUp,
  Left,
  Right,
  End,
  Down,
  PgDn,
  Ins,
  Del
};

Named FunctionKey(int n) {
  return static_cast<Named>(static_cast<int>(Named::F1) + n - 1);
}

// xterm encodes modifiers as 1 + (1 shift | 2 alt | 4 ctrl | 8 meta).
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kMeta = 8;

// The keyboard protocol adds super 8, hyper 16, meta 32 and the lock keys,
// caps lock 64 and num lock 128, which change no key here.
int ModifierOf(int xtermParameter) {
  return xtermParameter > 1 ? (xtermParameter - 1) & 63 : 0;
}

// The PC keyboard's extended code of a key with its modifiers; nothing for
// combinations the PC keyboard has no code for.
std::optional<KeyEvent> ExtendedKey(Named key, int modifiers) {
  if (modifiers & kMeta) return std::nullopt;
  const bool shift = modifiers & kShift;
  const bool alt = modifiers & kAlt;
  const bool ctrl = modifiers & kCtrl;
  if (alt && ctrl) return std::nullopt;
  const int k = static_cast<int>(key);
  auto code = [](int scanCode) { return KeyEvent{0, static_cast<std::uint8_t>(scanCode)}; };
  if (key <= Named::F12) {
    if (shift && (alt || ctrl)) return std::nullopt;
    if (key <= Named::F10) {  // plain 59, Shift 84, Ctrl 94, Alt 104, each + n - 1
      return code((alt ? 104 : ctrl ? 94 : shift ? 84 : 59) + k);
    }
    const int n = k - static_cast<int>(Named::F11);  // F11 133, F12 134, then Shift, Ctrl, Alt
    return code((alt ? 139 : ctrl ? 137 : shift ? 135 : 133) + n);
  }
  // The grey cursor block: Shift changes nothing; plain, Ctrl, Alt.
  static constexpr std::array<std::array<int, 3>, 10> kCursorBlock = {{
      {71, 119, 151},  // Home
      {72, 141, 152},  // Up
      {73, 132, 153},  // PgUp
      {75, 115, 155},  // Left
      {77, 116, 157},  // Right
      {79, 117, 159},  // End
      {80, 145, 160},  // Down
      {81, 118, 161},  // PgDn
      {82, 146, 162},  // Ins
      {83, 147, 163},  // Del
  }};
  const auto& codes = kCursorBlock[k - static_cast<int>(Named::Home)];
  return code(codes[ctrl ? 1 : alt ? 2 : 0]);
}

// Key after Esc in the second ways (see the header).
std::optional<KeyEvent> SecondWay(char c) {
  if (c >= '1' && c <= '9') return KeyEvent{0, static_cast<std::uint8_t>(scan::F1 + (c - '1'))};
  switch (c) {
    case '0':
      return KeyEvent{0, scan::F10};
    case 'v':
    case 'V':
      return KeyEvent{0, scan::AltF1};
    case 'g':
    case 'G':
      return KeyEvent{0, scan::AltF2};
    case 'e':
    case 'E':
      return KeyEvent{0, scan::AltF5};
    case 'i':
    case 'I':
      return KeyEvent{0, scan::CtrlF1};
    case 'l':
    case 'L':
      return KeyEvent{0, scan::CtrlF2};
    case 'h':
    case 'H':
      return KeyEvent{0, scan::Home};
    case 'n':
    case 'N':
      return KeyEvent{0, scan::End};
    case 'u':
    case 'U':
      return KeyEvent{0, scan::PgUp};
    case 'd':
    case 'D':
      return KeyEvent{0, scan::PgDn};
    default:
      return std::nullopt;
  }
}

// The PC keyboard's scan code of Alt with a letter.
std::optional<std::uint8_t> AltLetter(int c) {
  static constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr int kFirst[] = {16, 30, 44};
  if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  for (int row = 0; row < 3; ++row) {
    const std::size_t at = kRows[row].find(static_cast<char>(c));
    if (c > 0 && c < 128 && at != std::string_view::npos) {
      return static_cast<std::uint8_t>(kFirst[row] + static_cast<int>(at));
    }
  }
  return std::nullopt;
}

// Numbers of a parameter string "1;5"; empty fields are 0. Nothing when the
// string holds anything but digits and semicolons.
std::optional<std::vector<int>> Numbers(std::string_view params) {
  std::vector<int> numbers{0};
  for (char c : params) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 100000);
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

// Fields of a parameter string such as "97:65;3:1" (the keyboard protocol's
// form; "1;5" has one number a field): the numbers of each field, empty ones 0.
// Nothing when the string holds anything but digits, colons and semicolons.
std::optional<std::vector<std::vector<int>>> Fields(std::string_view params) {
  std::vector<std::vector<int>> fields{{0}};
  for (char c : params) {
    if (c == ';') {
      fields.push_back({0});
    } else if (c == ':') {
      fields.back().push_back(0);
    } else if (c >= '0' && c <= '9') {
      fields.back().back() = std::min(fields.back().back() * 10 + (c - '0'), 10000000);
    } else {
      return std::nullopt;
    }
  }
  return fields;
}

// Keys of CSI n ~ (and the rxvt finals ^ $ @ with the same numbers).
std::optional<std::pair<Named, int>> TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:  // rxvt
      return std::pair{Named::Home, 0};
    case 2:
      return std::pair{Named::Ins, 0};
    case 3:
      return std::pair{Named::Del, 0};
    case 4:
    case 8:  // rxvt
      return std::pair{Named::End, 0};
    case 5:
      return std::pair{Named::PgUp, 0};
    case 6:
      return std::pair{Named::PgDn, 0};
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return std::pair{FunctionKey(n - 10), 0};
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return std::pair{FunctionKey(n - 11), 0};
    case 23:
    case 24:
      return std::pair{FunctionKey(n - 12), 0};
    // rxvt's Shift+F3-F10 (xterm's F13-F20 are the same keys)
    case 25:
    case 26:
      return std::pair{FunctionKey(n - 22), kShift};
    case 28:
    case 29:
      return std::pair{FunctionKey(n - 23), kShift};
    case 31:
    case 32:
    case 33:
    case 34:
      return std::pair{FunctionKey(n - 24), kShift};
    default:
      return std::nullopt;
  }
}

std::optional<Named> LetterKey(char final) {
  switch (final) {
    case 'A':
      return Named::Up;
    case 'B':
      return Named::Down;
    case 'C':
      return Named::Right;
    case 'D':
      return Named::Left;
    case 'H':
      return Named::Home;
    case 'F':
      return Named::End;
    case 'P':
      return Named::F1;
    case 'Q':
      return Named::F2;
    case 'R':
      return Named::F3;
    case 'S':
      return Named::F4;
    default:
      return std::nullopt;
  }
}

// rxvt's lower-case arrows: CSI a-d with Shift, SS3 a-d with Ctrl.
std::optional<Named> RxvtArrow(char final) {
  if (final < 'a' || final > 'd') return std::nullopt;
  return LetterKey(static_cast<char>(final - 'a' + 'A'));
}

// SS3 keys of the application keypad.
std::optional<std::uint8_t> KeypadChar(char final) {
  if (final >= 'p' && final <= 'y') return static_cast<std::uint8_t>('0' + (final - 'p'));
  switch (final) {
    case 'M':
      return 13;
    case 'X':
      return '=';
    case 'j':
      return '*';
    case 'k':
      return '+';
    case 'l':
      return ',';
    case 'm':
      return '-';
    case 'n':
      return '.';
    case 'o':
      return '/';
    default:
      return std::nullopt;
  }
}

// The code-page-437 code of a character from 128 up, if the code page has it.
std::optional<std::uint8_t> Cp437Of(char32_t c) {
  for (int code = 128; code < 256; ++code) {
    if (Cp437ToUnicode(static_cast<std::uint8_t>(code)) == c) {
      return static_cast<std::uint8_t>(code);
    }
  }
  return std::nullopt;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) {
  if (bytes.empty()) return;
  // Esc typed on its own, then a key that sends a sequence: two keys, not Alt.
  if (pending_.size() == 1 && pending_[0] == kEsc && bytes.front() == kEsc) {
    EmitKey(kEscKey);
    pending_.clear();
  }
  pending_.append(bytes);
  Decode();
}

std::optional<double> KeyDecoder::PendingDelay() const {
  if (pending_.empty()) return skipping_ ? std::optional(kSequenceDelay) : std::nullopt;
  if (pending_.size() == 1 && pending_[0] == kEsc && !keyboardProtocol_) return escapeWindow_;
  return kSequenceDelay;
}

void KeyDecoder::Flush() {
  if (pending_.size() == 1 && pending_[0] == kEsc) EmitKey(kEscKey);
  pending_.clear();
  skipping_ = false;
}

std::optional<InputEvent> KeyDecoder::Next() {
  if (events_.empty()) return std::nullopt;
  InputEvent event = events_.front();
  events_.pop_front();
  return event;
}

void KeyDecoder::Decode() {
  std::size_t pos = 0;
  const std::string_view all = pending_;
  while (pos < all.size()) {
    if (skipping_) {
      const auto b = static_cast<std::uint8_t>(all[pos]);
      if (b >= 0x20 && b <= 0x3F) {
        ++pos;
        continue;
      }
      skipping_ = false;
      if (b >= 0x40 && b <= 0x7E) ++pos;  // the final byte of the dropped sequence
      continue;
    }
    const Step step = DecodeOne(all.substr(pos));
    if (step.needMore) break;
    pos += step.length;
  }
  pending_.erase(0, pos);
}

KeyDecoder::Step KeyDecoder::DecodeOne(std::string_view s) {
  const auto b = static_cast<std::uint8_t>(s[0]);
  if (b == 0x1b) return DecodeEscape(s);
  if (b < 0x80) {
    EmitByte(b);
    return {1};
  }
  if (utf8_) return DecodeUtf8(s);
  if (b >= 0xA0) {  // Latin-1
    if (auto code = Cp437Of(b)) EmitKey({*code, 0});
  }
  return {1};
}

void KeyDecoder::EmitByte(std::uint8_t byte) {
  switch (byte) {
    case 0:
      EmitKey({0, 3});  // Ctrl+@
      return;
    case 10:
      EmitKey({13, 0});
      return;
    case 127:
      EmitKey({8, 0});
      return;
    default:
      EmitKey({byte, 0});
  }
}

KeyDecoder::Step KeyDecoder::DecodeUtf8(std::string_view s) {
  const Utf8Sequence sequence = quorv::DecodeUtf8(s);
  switch (sequence.kind) {
    case Utf8Sequence::Kind::Incomplete:
      return {0, true};
    case Utf8Sequence::Kind::Invalid:  // drop what belonged to it
      return {sequence.length};
    case Utf8Sequence::Kind::Character:
      if (auto code = Cp437Of(sequence.character)) EmitKey({*code, 0});
      return {sequence.length};
  }
  return {sequence.length};
}

KeyDecoder::Step KeyDecoder::DecodeEscape(std::string_view s) {
  if (s.size() < 2) return {0, true};
  const char c = s[1];
  if (c == '[') return DecodeCsi(s, 2, false);
  if (c == 'O') return DecodeSs3(s, 2, false);
  if (c == kEsc) {
    // ESC ESC [ ... is rxvt's Alt with a key; otherwise the first Esc stands alone.
    if (rxvtAlt_ && s.size() >= 3 && s[2] == '[') return DecodeCsi(s, 3, true);
    if (rxvtAlt_ && s.size() >= 3 && s[2] == 'O') return DecodeSs3(s, 3, true);
    EmitKey(kEscKey);
    return {1};
  }
  if (auto key = SecondWay(c)) {
    EmitKey(*key);
    return {2};
  }
  EmitKey(kEscKey);  // Esc, then the next key on its own
  return {1};
}

KeyDecoder::Step KeyDecoder::DecodeCsi(std::string_view s, std::size_t start, bool alt) {
  if (s.size() <= start) return {0, true};
  const int altModifier = alt ? kAlt : 0;
  if (s[start] == '[') {  // Linux console F1-F5: ESC [ [ A-E
    if (s.size() <= start + 1) return {0, true};
    const char c = s[start + 1];
    if (c >= 'A' && c <= 'E') {
      if (auto key = ExtendedKey(FunctionKey(c - 'A' + 1), altModifier)) EmitKey(*key);
      return {start + 2};
    }
    const auto b = static_cast<std::uint8_t>(c);
    return {start + (b >= 0x20 && b <= 0x7E ? 2u : 1u)};
  }
  if (s[start] == 'M') {  // X10 mouse: three raw bytes follow
    if (s.size() < start + 4) return {0, true};
    const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(s[start + i]) - 32; };
    DispatchMouse(at(1), at(2), at(3), false);
    return {start + 4};
  }
  for (std::size_t i = start; i < s.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(s[i]);
    const std::string_view params = s.substr(start, i - start);
    const bool rxvtShift = b == '$' && Numbers(params).has_value();
    if (b >= 0x40 && b <= 0x7E) {
      DispatchCsi(params, static_cast<char>(b), alt);
      return {i + 1};
    }
    if (rxvtShift) {
      DispatchCsi(params, '$', alt);
      return {i + 1};
    }
    if (b < 0x20 || b > 0x7E) return {i};  // interrupted: drop it, read on from this byte
    if (i - start >= kMaxSequence) {
      skipping_ = true;
      return {i};
    }
  }
  return {0, true};
}

void KeyDecoder::DispatchCsi(std::string_view params, char final, bool alt) {
  const int altModifier = alt ? kAlt : 0;
  if (!params.empty() && params[0] == '<') {  // SGR mouse
    auto numbers = Numbers(params.substr(1));
    if ((final == 'M' || final == 'm') && numbers && numbers->size() == 3) {
      DispatchMouse((*numbers)[0], (*numbers)[1], (*numbers)[2], final == 'm');
    }
    return;
  }
  if (!params.empty() && (params[0] == '?' || params[0] == '>')) {
    DispatchReply(params, final);
    return;
  }
  const auto fields = Fields(params);
  if (!fields) return;  // other private parameters: replies, not keys
  // The keyboard protocol may add the event after the modifiers: 3 is a release.
  if (fields->size() >= 2 && (*fields)[1].size() >= 2 && (*fields)[1][1] == 3) return;
  std::vector<int> n;
  for (const std::vector<int>& field : *fields) n.push_back(field[0]);
  const int modified = n.size() >= 2 ? ModifierOf(n[1]) : 0;
  auto emit = [&](Named key, int modifiers) {
    if (auto code = ExtendedKey(key, modifiers | altModifier)) EmitKey(*code);
  };
  if (final == 'u') {
    DispatchKeyReport(n[0], modified | altModifier);
    return;
  }
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    const auto key = TildeKey(n[0]);
    if (!key) return;
    int modifiers = key->second;
    if (final == '~') modifiers |= modified;
    if (final == '^') modifiers |= kCtrl;
    if (final == '$') modifiers |= kShift;
    if (final == '@') modifiers |= kCtrl | kShift;
    emit(key->first, modifiers);
    return;
  }
  if (final == 'M' && n.size() == 3) {  // urxvt mouse: CSI b;x;y M
    DispatchMouse(n[0] - 32, n[1], n[2], false);
    return;
  }
  if (final == 'Z') {
    EmitKey({0, 15});  // Shift+Tab
    return;
  }
  if (auto key = LetterKey(final)) {
    emit(*key, modified);
    return;
  }
  if (auto key = RxvtArrow(final)) emit(*key, kShift);
}

void KeyDecoder::DispatchReply(std::string_view params, char final) {
  const auto numbers = Numbers(params.substr(1));
  if (!numbers) return;
  if (params[0] == '?' && final == 'u') replies_.keyboardProtocol = true;
  if (params[0] == '?' && final == 'c') replies_.primaryAttributes = true;
  if (params[0] == '>' && final == 'c') replies_.terminalKind = numbers->front();
}

// A key reported as CSI code ; modifiers u: Esc, Enter, Tab and Backspace with
// modifiers, the keypad, and text keys with Alt or Ctrl.
void KeyDecoder::DispatchKeyReport(int code, int modifiers) {
  if (modifiers & ~(kShift | kAlt | kCtrl)) return;  // super, hyper, meta: no PC key
  const bool shift = modifiers & kShift;
  const bool alt = modifiers & kAlt;
  const bool ctrl = modifiers & kCtrl;
  const auto ext = [this](int scanCode) { EmitKey({0, static_cast<std::uint8_t>(scanCode)}); };
  switch (code) {
    case 27:
      EmitKey(kEscKey);
      return;
    case 13:  // Alt+Enter has a code of its own, Ctrl+Enter is a line feed
      alt ? ext(28) : EmitKey({static_cast<std::uint8_t>(ctrl ? 10 : 13), 0});
      return;
    case 9:
      alt ? ext(165) : ctrl ? ext(148) : shift ? ext(15) : EmitKey({9, 0});
      return;
    case 8:
    case 127:
      alt ? ext(14) : EmitKey({static_cast<std::uint8_t>(ctrl ? 127 : 8), 0});
      return;
    default:
      break;
  }
  // The keypad's own numbers: 0-9 . / * - + Enter = , then its cursor block.
  static constexpr std::string_view kKeypadText = "0123456789./*-+\r=,";
  static constexpr Named kKeypadBlock[] = {Named::Left, Named::Right, Named::Up,   Named::Down,
                                           Named::PgUp, Named::PgDn,  Named::Home, Named::End,
                                           Named::Ins,  Named::Del};
  constexpr int kKeypad = 57399;
  if (code >= kKeypad && code < kKeypad + static_cast<int>(kKeypadText.size())) {
    EmitKey({static_cast<std::uint8_t>(kKeypadText[static_cast<std::size_t>(code - kKeypad)]), 0});
    return;
  }
  const int block = code - kKeypad - static_cast<int>(kKeypadText.size());
  if (block >= 0 && block < static_cast<int>(std::size(kKeypadBlock))) {
    if (auto key = ExtendedKey(kKeypadBlock[block], modifiers)) EmitKey(*key);
    return;
  }
  if (code <= 0 || code >= 0xE000) return;  // other functional keys: locks, F13 on, media
  if (alt && ctrl) return;
  if (alt) {  // the second ways in one stroke, else the PC's Alt with a letter
    if (code < 128) {
      if (auto key = SecondWay(static_cast<char>(code))) {
        EmitKey(*key);
        return;
      }
    }
    if (auto scanCode = AltLetter(code)) ext(*scanCode);
    return;
  }
  if (ctrl) {
    const int upper = code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
    if (code == ' ' || code == '2') {
      EmitByte(0);  // Ctrl+@
    } else if (upper >= '@' && upper <= '_') {
      EmitByte(static_cast<std::uint8_t>(upper & 0x1F));
    }
    return;
  }
  // Text as a report (only with flags beyond the one asked for).
  if (code < 0x80) {
    const int c = shift && code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
    if (c >= 0x20 && c < 0x7F) EmitKey({static_cast<std::uint8_t>(c), 0});
  } else if (auto cp437 = Cp437Of(static_cast<char32_t>(code))) {
    EmitKey({*cp437, 0});
  }
}

KeyDecoder::Step KeyDecoder::DecodeSs3(std::string_view s, std::size_t start, bool alt) {
  for (std::size_t i = start; i < s.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(s[i]);
    if ((b >= '0' && b <= '9') || b == ';') {
      if (i - start >= 8) return {i};
      continue;
    }
    if (b < 0x40 || b > 0x7E) return {i};
    const char final = static_cast<char>(b);
    const auto numbers = Numbers(s.substr(start, i - start));
    // ESC O 5 P and ESC O 1;5 P both carry the modifier last.
    int modifiers = ModifierOf(numbers ? numbers->back() : 0) | (alt ? kAlt : 0);
    if (auto key = LetterKey(final)) {
      if (auto code = ExtendedKey(*key, modifiers)) EmitKey(*code);
    } else if (auto arrow = RxvtArrow(final)) {
      if (auto code = ExtendedKey(*arrow, modifiers | kCtrl)) EmitKey(*code);
    } else if (auto ch = KeypadChar(final)) {
      EmitKey({*ch, 0});
    }
    return {i + 1};
  }
  return {0, true};
}

void KeyDecoder::DispatchMouse(int code, int column, int row, bool release) {
  if (code < 0 || (code & (64 | 128))) return;  // wheel and extra buttons
  static constexpr std::array<int, 4> kMask = {kLeftButton, kMiddleButton, kRightButton, 0};
  const int low = code & 3;  // bit 32 (motion) changes nothing: the held set says it all
  if (release) {
    held_ &= ~kMask[low];
  } else if (low == 3) {
    held_ = 0;  // motion without buttons, or an X10 release (which does not say which)
  } else {
    held_ |= kMask[low];
  }
  events_.push_back(MouseEvent{std::clamp(column, 1, kColumns), std::clamp(row, 1, kRows), held_});
}

}  // namespace quorv
