#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

// An xterm-like screen that takes a program's output and gives its text, and
// turns key names into the bytes the program expects in the modes it set.
namespace quorv::bench {

class VirtualTerminal {
 public:
  struct Options {
    // Speak the progressive keyboard enhancement protocol: answer CSI ? u,
    // keep the stack of flags pushed (CSI > f u) and popped (CSI < n u), and
    // report keys as that protocol does while flag 1 is on.
    bool keyboardProtocol = false;
    // Switch to the alternate screen when asked (GNU screen by default does not).
    bool alternateScreen = true;
  };

  // `reply` receives what the terminal sends to the program: keys and the
  // answers to its queries.
  VirtualTerminal(int rows, int columns, std::function<void(std::string_view)> reply);
  VirtualTerminal(int rows, int columns, std::function<void(std::string_view)> reply,
                  const Options& options);
  ~VirtualTerminal();
  VirtualTerminal(const VirtualTerminal&) = delete;
  VirtualTerminal& operator=(const VirtualTerminal&) = delete;

  void Feed(std::string_view output);
  // The screen as UTF-8, one line per row.
  std::string Text() const;
  // Sends a key by name ("Down", "Enter", "F10", "M-F1", "C-c", "PgDn" ...)
  // or one character; false for a name it does not know.
  bool Key(std::string_view name);
  void Type(std::string_view characters);
  // A mouse button (1 left, 2 middle, 3 right) pressed or released at a cell
  // (1-based), reported as the modes the program set ask for.
  void Mouse(int column, int row, int button, bool pressed);

  // How a cell looks (1-based) apart from its colours.
  struct Look {
    bool bold = false;
    bool underline = false;
    bool reverse = false;
    bool blink = false;
    friend bool operator==(const Look&, const Look&) = default;
  };
  Look LookAt(int row, int column) const;

  // The keyboard protocol's stack of flags (empty: the legacy encoding).
  const std::vector<int>& keyboardFlags() const { return keyboardFlags_; }
  bool mouseTracking() const { return mouse_ != 0; }
  bool alternateScreenOn() const { return altScreen_; }
  bool cursorVisible() const { return cursorVisible_; }

 private:
  static void Reply(const char* bytes, std::size_t length, void* self);
  static int OnCsi(const char* leader, const long args[], int argcount, const char* intermed,
                   char command, void* self);
  static int OnProperty(int property, const void* value, void* self);
  bool KeyByProtocol(std::string_view name, bool alt, bool ctrl);

  VTerm* vt_;
  VTermScreen* screen_;
  int rows_;
  int columns_;
  std::function<void(std::string_view)> reply_;
  Options options_;
  std::vector<int> keyboardFlags_;
  std::string held_;  // the start of a sequence cut off at the end of the output
  int mouse_ = 0;
  bool altScreen_ = false;
  bool cursorVisible_ = true;
};

}  // namespace quorv::bench
