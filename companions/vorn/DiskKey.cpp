#include "companions/vorn/DiskKey.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace quorv::vorn {
namespace {

constexpr char kEsc = 0x1b;
constexpr char kCtrlC = 0x03;
constexpr int kSequenceGapMs = 50;  // the bytes of one key follow each other closely

// One byte, waiting at most `timeoutMs` (-1: for ever); nullopt when none came.
std::optional<char> ReadByte(int fd, int timeoutMs) {
  pollfd input{fd, POLLIN, 0};
  for (;;) {
    const int ready = poll(&input, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char byte = 0;
    const ssize_t got = read(fd, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

// The bytes that follow an Esc at once: the rest of a key's sequence.
std::string RestOfSequence(int fd) {
  std::string rest;
  while (const std::optional<char> byte = ReadByte(fd, kSequenceGapMs)) rest += *byte;
  return rest;
}

bool IsMouseReport(const std::string& sequence) {
  return sequence.starts_with("[<") || sequence.starts_with("[M");
}

}  // namespace

std::optional<bool> AwaitDiskKey() {
  const int fd = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) {
    close(fd);
    return std::nullopt;
  }
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);  // Ctrl+C is read as a key
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSAFLUSH, &raw);  // keys typed before the question are dropped

  std::optional<bool> answer;
  while (!answer) {
    const std::optional<char> byte = ReadByte(fd, -1);
    if (!byte) break;  // the terminal went away: nobody can answer
    if (*byte == kCtrlC) {
      answer = false;
    } else if (*byte != kEsc) {
      answer = true;
    } else {
      const std::string sequence = RestOfSequence(fd);
      if (sequence.empty()) {
        answer = false;  // Esc alone
      } else if (!IsMouseReport(sequence)) {
        answer = true;  // a cursor or function key
      }
    }
  }
  RestOfSequence(fd);  // what else the key sent must not reach the next reader
  tcsetattr(fd, TCSANOW, &saved);
  close(fd);
  return answer.value_or(false);
}

}  // namespace quorv::vorn
