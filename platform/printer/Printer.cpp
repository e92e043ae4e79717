#include "platform/printer/Printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <vector>

#include "platform/Cp437.h"
#include "platform/dos/DosError.h"

extern char** environ;

namespace quorv {
namespace {

constexpr int kLineWidth = 80;

// Code page 437 to UTF-8, keeping the ASCII range (control codes included) as it is.
void AppendPrinted(std::string& out, unsigned char byte) {
  if (byte < 0x80) {
    out += static_cast<char>(byte);
  } else {
    AppendUtf8(out, Cp437ToUnicode(byte));
  }
}

// Writing to a pipe whose reader has gone raises SIGPIPE; keep it blocked for
// the write and consume it afterwards, so the failure shows as EPIPE only and
// the program's own signal settings stay untouched.
class SigpipeBlocked {
 public:
  SigpipeBlocked() {
    sigset_t pipeOnly;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &old_);
  }
  ~SigpipeBlocked() {
    if (!wasPending_) {
      sigset_t pipeOnly;
      sigemptyset(&pipeOnly);
      sigaddset(&pipeOnly, SIGPIPE);
      const timespec now{0, 0};
      while (sigtimedwait(&pipeOnly, nullptr, &now) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeBlocked(const SigpipeBlocked&) = delete;
  SigpipeBlocked& operator=(const SigpipeBlocked&) = delete;

 private:
  sigset_t old_{};
  bool wasPending_ = false;
};

int WriteErrorNumber(int errnoValue) {
  switch (errnoValue) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return dos::kOutOfPaper;
    case EIO:
      return dos::kDeviceIoError;
    default:
      return dos::kDeviceFault;
  }
}

}  // namespace

Printer::Printer(PrinterSetting setting) : setting_(std::move(setting)) {}

Printer::~Printer() {
  try {
    EndJob();
  } catch (const DosError&) {
    // Nobody is left to tell; what was sent stays sent.
  }
}

void Printer::PrinterWrite(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    switch (byte) {
      case '\r':
      case '\n':
      case 12:  // form feed: a new page starts at its first column
        column_ = 0;
        break;
      case '\b':
        if (column_ > 0) --column_;
        break;
      case '\t':
        column_ = std::min(kLineWidth, (column_ / 8 + 1) * 8);
        break;
      default:
        if (byte >= 32 || byte == 0) {
          if (column_ == kLineWidth) {
            out += "\r\n";
            column_ = 0;
          }
          ++column_;
        }
    }
    AppendPrinted(out, byte);
  }
  Send(out);
}

void Printer::PrinterWriteLine(std::string_view text) {
  PrinterWrite(text);
  PrinterWrite("\r\n");
}

void Printer::StartJob() {
  switch (setting_.kind) {
    case PrinterSetting::Kind::None:
      Fail(dos::kDeviceUnavailable, "no printer is set");
    case PrinterSetting::Kind::File:
      fd_ = open(setting_.file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
      if (fd_ < 0) Fail(dos::kDeviceUnavailable, setting_.file.string());
      return;
    case PrinterSetting::Kind::Command: {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) != 0) Fail(dos::kDeviceUnavailable, "no pipe for the printer");
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_adddup2(&actions, 1, 2);
      std::vector<char*> argv;
      for (std::string& word : setting_.command) argv.push_back(word.data());
      argv.push_back(nullptr);
      pid_t pid = -1;
      const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
      posix_spawn_file_actions_destroy(&actions);
      close(ends[0]);
      if (failed != 0) {
        close(ends[1]);
        Fail(dos::kDeviceUnavailable, setting_.command.front());
      }
      child_ = pid;
      fd_ = ends[1];
      fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
      return;
    }
  }
}

void Printer::Send(std::string_view bytes) {
  if (fd_ < 0) StartJob();
  const SigpipeBlocked guard;
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN) {  // a command that does not read yet
      pollfd ready{fd_, POLLOUT, 0};
      const int waited = poll(&ready, 1, static_cast<int>(std::lround(timeout_ * 1000)));
      if (waited == 0) Fail(dos::kDeviceTimeout, "the printer command takes no input");
      if (waited < 0 && errno != EINTR) Fail(dos::kDeviceFault, "printer pipe");
      continue;
    }
    if (errno == EPIPE) Fail(dos::kDeviceFault, "the printer command stopped");
    Fail(WriteErrorNumber(errno), setting_.file.string());
  }
}

void Printer::EndJob() {
  if (fd_ < 0) return;
  const bool command = child_ > 0;
  column_ = 0;
  const int closed = close(fd_);
  fd_ = -1;
  if (command) {
    const int status = ReapCommand(false);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      Fail(dos::kDeviceFault, "the printer command reported a failure");
  } else if (closed != 0) {
    Fail(WriteErrorNumber(errno), setting_.file.string());
  }
}

void Printer::Fail(int errorNumber, const std::string& detail) {
  CloseJob();
  throw DosError(errorNumber, "printer: " + detail);
}

void Printer::CloseJob() {
  column_ = 0;  // the next job starts on a fresh line
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (child_ > 0) ReapCommand(true);
}

// Waits for the command; a job given up on is stopped first.
int Printer::ReapCommand(bool kill) {
  if (kill) ::kill(child_, SIGTERM);
  int status = 0;
  while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
  return status;
}

}  // namespace quorv
