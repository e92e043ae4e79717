/*
 * Wraps a libvterm terminal and screen. Feed passes program output in, first taking out the
 * keyboard protocol's CSI ... u sequences when that option is on, and Text and LookAt read the
 * screen back. Key, Type and Mouse have libvterm encode input, which comes out through Reply into
 * reply_; KeyByProtocol writes to reply_ directly. OnProperty records mode changes, and
 * keyboardFlags_ is the stack that OnCsi edits and KeyByProtocol reads.
 */
#include "bench/VirtualTerminal.h"

#include <vterm.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quorv::bench {
namespace {

void AppendUtf8(std::string& text, std::uint32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    // Example: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

const std::map<std::string, VTermKey, std::less<>>& NamedKeys() {
  // Built once on the first call; std::less<> lets Key look names up by string_view without making
  // a string.
  static const std::map<std::string, VTermKey, std::less<>> keys = {
      {"Enter", VTERM_KEY_ENTER}, {"Tab", VTERM_KEY_TAB},       {"Escape", VTERM_KEY_ESCAPE},
      {"Up", VTERM_KEY_UP},       {"Down", VTERM_KEY_DOWN},     {"Left", VTERM_KEY_LEFT},
      {"Right", VTERM_KEY_RIGHT}, {"Home", VTERM_KEY_HOME},     {"End", VTERM_KEY_END},
      {"PgUp", VTERM_KEY_PAGEUP}, {"PgDn", VTERM_KEY_PAGEDOWN}, {"BSpace", VTERM_KEY_BACKSPACE}};
  return keys;
}

}  // namespace

VirtualTerminal::VirtualTerminal(int rows, int columns, std::function<void(std::string_view)> reply)
    : VirtualTerminal(rows, columns, std::move(reply), Options{}) {}

VirtualTerminal::VirtualTerminal(int rows, int columns, std::function<void(std::string_view)> reply,
                                 const Options& options)
    : vt_(vterm_new(rows, columns)),
      rows_(rows),
      columns_(columns),
      reply_(std::move(reply)),
      options_(options) {
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &VirtualTerminal::Reply, this);
  screen_ = vterm_obtain_screen(vt_);
  // Only the terminal-property slot is filled; the table is static, so every instance shares it
  // and is told apart by the this pointer passed with it.
  static const VTermScreenCallbacks callbacks = {
      nullptr,
      nullptr,
      nullptr,
      [](VTermProp property, VTermValue* value, void* self) {
        return OnProperty(property, value, self);
      },
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  // The CSI slot receives sequences libvterm does not handle itself, such as CSI ? u and CSI > f
  // u.
  static const VTermParserCallbacks fallbacks = {nullptr, nullptr, nullptr, &VirtualTerminal::OnCsi,
                                                 nullptr, nullptr, nullptr};
  vterm_screen_set_unrecognised_fallbacks(screen_, &fallbacks, this);
  vterm_screen_enable_altscreen(screen_, options_.alternateScreen ? 1 : 0);
  vterm_screen_reset(screen_, 1);
}

// Sequences libvterm does not know: here, those of the keyboard protocol.
int VirtualTerminal::OnCsi(const char* leader, const long args[], int argcount, const char*,
                           char command, void* self) {
  auto& terminal = *static_cast<VirtualTerminal*>(self);
  // Returning 0 leaves the sequence unhandled; a null leader means the sequence had no private
  // marker.
  if (command != 'u' || leader == nullptr || !terminal.options_.keyboardProtocol) return 0;
  const auto arg = [&](int i, long fallback) {
    return i < argcount && !CSI_ARG_IS_MISSING(args[i]) ? CSI_ARG(args[i]) : fallback;
  };
  std::vector<int>& stack = terminal.keyboardFlags_;
  switch (leader[0]) {
    case '?':  // the flags in force
      // With {1, 3} pushed the answer is ESC [ ? 3 u; with nothing pushed, ESC [ ? 0 u.
      terminal.reply_("\x1b[?" + std::to_string(stack.empty() ? 0 : stack.back()) + "u");
      return 1;
    case '>':  // push
      stack.push_back(static_cast<int>(arg(0, 0)));
      return 1;
    case '<':  // pop n (popping more than there are empties the stack)
      for (long n = arg(0, 1); n > 0 && !stack.empty(); --n) stack.pop_back();
      return 1;
    case '=':  // set the flags in force
      // Setting with an empty stack first pushes an entry; only the first parameter is read.
      if (stack.empty()) stack.push_back(0);
      stack.back() = static_cast<int>(arg(0, 0));
      return 1;
    default:
      return 0;
  }
}

int VirtualTerminal::OnProperty(int property, const void* value, void* self) {
  auto& terminal = *static_cast<VirtualTerminal*>(self);
  const auto& v = *static_cast<const VTermValue*>(value);
  if (property == VTERM_PROP_MOUSE) terminal.mouse_ = v.number;
  if (property == VTERM_PROP_ALTSCREEN) terminal.altScreen_ = v.boolean;
  if (property == VTERM_PROP_CURSORVISIBLE) terminal.cursorVisible_ = v.boolean;
  return 1;
}

VirtualTerminal::~VirtualTerminal() {
  vterm_free(vt_);
}

void VirtualTerminal::Reply(const char* bytes, std::size_t length, void* self) {
  static_cast<VirtualTerminal*>(self)->reply_(std::string_view(bytes, length));
}

// libvterm drops CSI sequences led by '<' or '=' before any fallback sees
// them, so the keyboard protocol's pop (CSI < n u) and set (CSI = f ; m u)
// are taken out here; a sequence cut off at the end waits for the next output.
void VirtualTerminal::Feed(std::string_view output) {
  if (!options_.keyboardProtocol) {
    vterm_input_write(vt_, output.data(), output.size());
    return;
  }
  std::string pass;
  for (const char c : output) {
    if (held_.empty()) {
      if (c == '\x1b') {
        held_ = c;
      } else {
        pass += c;
      }
      continue;
    }
    held_ += c;
    // Holding goes on only for ESC [ followed by < or =; ESC [ ? and ESC [ > are let through here,
    // reach libvterm and come back through OnCsi.
    const bool leads = held_.size() == 2   ? c == '['
                       : held_.size() == 3 ? c == '<' || c == '='
                                           : true;
    const bool parameter = (c >= '0' && c <= '9') || c == ';';
    // A wrong lead, a byte after the leader that is neither a digit nor ';' nor 'u', or more than
    // 24 held bytes sends the held bytes on unchanged.
    if (!leads || (held_.size() > 3 && !parameter && c != 'u') || held_.size() > 24) {
      pass += held_;
      held_.clear();
    } else if (held_.size() > 3 && c == 'u') {
      std::vector<long> args;
      // Splits the parameters between the leader and the final 'u': ESC [ = 5 ; 1 u gives {5, 1},
      // while ESC [ < u gives none, so pop takes its default of 1; an empty field becomes
      // CSI_ARG_MISSING.
      for (std::size_t at = 3; at + 1 < held_.size();) {
        const std::size_t end = held_.find(';', at);
        const std::string field = held_.substr(at, std::min(end, held_.size() - 1) - at);
        args.push_back(field.empty() ? CSI_ARG_MISSING : std::stol(field));
        if (end == std::string::npos) break;
        at = end + 1;
      }
      const char leader[2] = {held_[2], '\0'};
      OnCsi(leader, args.data(), static_cast<int>(args.size()), nullptr, 'u', this);
      held_.clear();
    }
  }
  // Bytes before a held sequence are written now and the held bytes follow on a later Feed, so the
  // output keeps its order.
  vterm_input_write(vt_, pass.data(), pass.size());
}

std::string VirtualTerminal::Text() const {
  std::string text;
  VTermScreenCell cell;
  // Every row yields all its columns, trailing spaces included, then a newline; empty cells read
  // as a space and only a cell's first code point is kept.
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
      if (cell.width == 0) continue;  // the right half of a wide character
      AppendUtf8(text, cell.chars[0] == 0 ? ' ' : cell.chars[0]);
    }
    text += '\n';
  }
  return text;
}

VirtualTerminal::Look VirtualTerminal::LookAt(int row, int column) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  return Look{cell.attrs.bold != 0, cell.attrs.underline != 0, cell.attrs.reverse != 0,
              cell.attrs.blink != 0};
}

// Keys the keyboard protocol's flag 1 reports as CSI code ; modifiers u:
// Esc, and text keys with Alt or Ctrl (Enter, Tab and Backspace alone stay).
bool VirtualTerminal::KeyByProtocol(std::string_view name, bool alt, bool ctrl) {
  // Only while the top flag has bit 1 set; otherwise Key falls back to libvterm's legacy encoding.
  if (keyboardFlags_.empty() || (keyboardFlags_.back() & 1) == 0) return false;
  int code = 0;
  if (name == "Escape") {
    code = 27;
  } else if (name.size() == 1 && (alt || ctrl)) {
    code = static_cast<unsigned char>(name[0]);
    if (code >= 'A' && code <= 'Z') code += 'a' - 'A';  // shifted letters report their key
  } else {
    return false;
  }
  // Modifiers are 1, plus 2 for Alt and 4 for Ctrl: C-c gives code 99 and ESC [ 99 ; 5 u, while
  // Escape alone gives ESC [ 27 u.
  const int modifiers = 1 + (alt ? 2 : 0) + (ctrl ? 4 : 0);
  reply_("\x1b[" + std::to_string(code) + (modifiers > 1 ? ";" + std::to_string(modifiers) : "") +
         "u");
  return true;
}

bool VirtualTerminal::Key(std::string_view name) {
  auto modifier = VTERM_MOD_NONE;
  // One M- (Alt) or C- (Ctrl) prefix, taken only when a name follows it, so "C-" alone stays a
  // two-character name and is refused.
  if (name.size() > 2 && name[1] == '-' && (name[0] == 'M' || name[0] == 'C')) {
    modifier = name[0] == 'M' ? VTERM_MOD_ALT : VTERM_MOD_CTRL;
    name.remove_prefix(2);
  }
  if (name == "Space") name = " ";
  if (KeyByProtocol(name, modifier == VTERM_MOD_ALT, modifier == VTERM_MOD_CTRL)) return true;
  // Named keys are checked first, then F followed only by digits ("F10" gives function key 10),
  // then any single byte as a character.
  if (const auto named = NamedKeys().find(name); named != NamedKeys().end()) {
    vterm_keyboard_key(vt_, named->second, modifier);
  } else if (name.size() >= 2 && name[0] == 'F' &&
             name.find_first_not_of("0123456789", 1) == std::string_view::npos) {
    const int number = std::stoi(std::string(name.substr(1)));
    vterm_keyboard_key(vt_, static_cast<VTermKey>(VTERM_KEY_FUNCTION(number)), modifier);
  } else if (name.size() == 1) {
    vterm_keyboard_unichar(vt_, static_cast<unsigned char>(name[0]), modifier);
  } else {
    return false;
  }
  return true;
}

void VirtualTerminal::Mouse(int column, int row, int button, bool pressed) {
  // Both are turned 0-based, and the pointer moves to the cell before the button changes, so the
  // button is reported at that cell.
  vterm_mouse_move(vt_, row - 1, column - 1, VTERM_MOD_NONE);
  vterm_mouse_button(vt_, button, pressed, VTERM_MOD_NONE);
}

void VirtualTerminal::Type(std::string_view characters) {
  // Bytes go one by one with no modifiers and never through KeyByProtocol.
  for (const char ch : characters)
    vterm_keyboard_unichar(vt_, static_cast<unsigned char>(ch), VTERM_MOD_NONE);
}

}  // namespace quorv::bench
