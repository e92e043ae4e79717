#include "companions/salvorn/PlainKeyWait.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace quorv::salvorn {
namespace {

void WriteAll(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Reads what else a key sent (the rest of an escape sequence) so that it does
// not reach the next program as typed keys.
void DrainKey() {
  char rest[64];
  pollfd input{STDIN_FILENO, POLLIN, 0};
  while (poll(&input, 1, 50) > 0 && read(STDIN_FILENO, rest, sizeof rest) > 0) {
  }
}

}  // namespace

void AwaitKeyOnTerminal(std::string_view prompt) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return;
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
  termios raw = saved;
  // Ctrl+C is a key like any other here: it must not cost the way back.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  WriteAll("\r\n" + std::string(prompt));
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);  // typed-ahead keys are dropped
  char key = 0;
  while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
  }
  DrainKey();
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  WriteAll("\r\n");
}

}  // namespace quorv::salvorn
