/*
 * Runs a program on a pseudo-terminal and feeds all it writes into a VirtualTerminal, whose
 * replies go back to the program through Send. Pump is the one reader: the wait methods, Send on a
 * full terminal and the destructor all call it, and each read updates lastOutput_ and bytes_ and
 * makes the cached Text stale. status_ holds the reaped exit status, so the destructor neither
 * signals nor waits again.
 */
#include "bench/PtySession.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace quorv::bench {

PtySession::PtySession(const Options& options)
    : terminal_(
          options.rows, options.columns, [this](std::string_view bytes) { Send(bytes); },
          options.terminal) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_col = static_cast<unsigned short>(options.columns);
  // forkpty gives the child the terminal at this size as its standard streams; in the child Exec
  // never returns.
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) {
    std::perror("forkpty");
    std::exit(2);
  }
  if (pid_ == 0) Exec(options);
  // Non-blocking, so that Pump's read loop ends at EAGAIN instead of stalling and Send can tell
  // when the terminal is full.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  mark_ = lastOutput_ = Clock::now();
}

PtySession::~PtySession() {
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGTERM);
    // Up to 100 rounds of at most 20 ms each, reading output meanwhile, before SIGKILL and a
    // blocking wait.
    for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) Pump(20);
    if (waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  close(master_);
}

const std::string& PtySession::Text() {
  if (textStale_) text_ = terminal_.Text();
  textStale_ = false;
  return text_;
}

void PtySession::Mark() {
  mark_ = Clock::now();
  markBytes_ = bytes_;
}

double PtySession::SpanMs() const {
  return lastOutput_ > mark_
             ? std::chrono::duration<double, std::milli>(lastOutput_ - mark_).count()
             : 0;
}

bool PtySession::Pump(int timeoutMs) {
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeoutMs) <= 0) return true;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got > 0) {
      lastOutput_ = Clock::now();
      bytes_ += static_cast<unsigned long long>(got);
      terminal_.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
      textStale_ = true;
      continue;
    }
    if (got < 0 && errno == EAGAIN) return true;
    return false;  // end of file, or EIO when the program has closed the terminal
  }
}

bool PtySession::WaitUntil(const std::function<bool()>& done, double timeoutSeconds) {
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(timeoutSeconds));
  while (!done()) {
    if (Clock::now() > deadline) return false;
    // Once the program has closed the terminal there is nothing to read; the
    // condition may still come true (the program's end, a file).
    if (!Pump(5)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool PtySession::WaitForText(std::string_view text, double timeoutSeconds) {
  return WaitUntil([&] { return Text().find(text) != std::string::npos; }, timeoutSeconds);
}

std::optional<int> PtySession::WaitForExit(double timeoutSeconds) {
  WaitUntil(
      [&] {
        int status = 0;
        if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
        return status_.has_value();
      },
      timeoutSeconds);
  // After the exit, keeps reading until 100 ms pass with no output or the terminal closes, so the
  // final screen gets drawn; status_ stays empty if the wait timed out.
  while (Pump(20)) {  // what it wrote last
    if (Clock::now() - lastOutput_ > std::chrono::milliseconds(100)) break;
  }
  return status_;
}

void PtySession::Exec(const Options& options) {
  if (options.term) {
    setenv("TERM", options.term->c_str(), 1);
  } else {
    unsetenv("TERM");
  }
  setenv("COLUMNS", std::to_string(options.columns).c_str(), 1);
  setenv("LINES", std::to_string(options.rows).c_str(), 1);
  // Set after TERM, COLUMNS and LINES, so options.environment can override them.
  for (const auto& [name, value] : options.environment) setenv(name.c_str(), value.c_str(), 1);
  if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) {
    std::perror(options.directory.c_str());
    // _exit rather than exit, so the forked child runs none of the parent's atexit handlers or
    // static destructors; 127 is used again when execvp fails.
    _exit(127);
  }
  std::vector<char*> argv;
  for (const std::string& word : options.command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  std::perror(argv[0]);
  _exit(127);
}

void PtySession::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = write(master_, bytes.data(), bytes.size());
    // A full terminal: read output for up to 1 ms and retry; any other failure or a zero-byte
    // write drops the rest of the bytes.
    if (put < 0 && errno == EAGAIN) {
      Pump(1);
      continue;
    }
    if (put <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
}

}  // namespace quorv::bench
