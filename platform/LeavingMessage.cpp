/*
 * Writes a program's parting line once the terminal is given back, on standard error and, when
 * that is not a terminal, also on standard output.
 */
#include "platform/LeavingMessage.h"

#include <unistd.h>

#include <string>

namespace quorv {
namespace {

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    // A failed or empty write drops the rest of the text without retrying.
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

void WriteLeavingMessage(std::string_view message) {
  const std::string line = std::string(message) + "\n";
  WriteAll(STDERR_FILENO, line);
  if (!isatty(STDERR_FILENO) && isatty(STDOUT_FILENO)) WriteAll(STDOUT_FILENO, line);
}

}  // namespace quorv
