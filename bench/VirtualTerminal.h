#pragma once

#include <functional>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

// An xterm-like screen that takes a program's output and gives its text, and
// turns key names into the bytes the program expects in the modes it set.
namespace quorv::bench {

class VirtualTerminal {
 public:
  // `reply` receives what the terminal sends to the program: keys and the
  // answers to its queries.
  VirtualTerminal(int rows, int columns, std::function<void(std::string_view)> reply);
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

 private:
  static void Reply(const char* bytes, std::size_t length, void* self);

  VTerm* vt_;
  VTermScreen* screen_;
  int rows_;
  int columns_;
  std::function<void(std::string_view)> reply_;
};

}  // namespace quorv::bench
