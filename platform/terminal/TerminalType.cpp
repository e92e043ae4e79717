#include "platform/terminal/TerminalType.h"

// term.h defines a macro for every capability name: keep it in this file alone.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

namespace quorv {

std::string TerminalTypeProblem(const std::string& term, int fd) {
  TERMINAL* previous = set_curterm(nullptr);
  int error = 0;
  std::string problem;
  if (setupterm(term.c_str(), fd, &error) != OK) {
    problem = "The terminal type \"" + term + "\" is unknown.";
  } else {
    const char* cup = tigetstr("cup");
    if (cup == nullptr || cup == reinterpret_cast<const char*>(-1)) {
      problem = "The terminal \"" + term + "\" cannot place the cursor.";
    }
    del_curterm(cur_term);
  }
  set_curterm(previous);
  return problem;
}

}  // namespace quorv
