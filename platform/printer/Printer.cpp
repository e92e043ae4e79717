#include "platform/printer/Printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/Cp437.h"
#include "platform/dos/DosError.h"

extern char** environ;

namespace quorv {
namespace {

constexpr int kLineWidth = 80;

// While a command keeps the printer waiting, each round looks at the command
// for a short real moment (its pace is real time) and then lets the program's
// own clock move on for a longer one, in which a key press is seen at once.
constexpr double kRealSlice = 0.005;
constexpr double kWatchSlice = 0.1;
// A command ended by TERM gets this long to go before KILL.
constexpr double kTermGrace = 0.5;
// A job given up by the user or dropped unfinished: this long for the command
// to finish what it was sent before it is ended.
constexpr double kFinishGrace = 0.5;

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

// Milliseconds for poll, rounded up so that a short wait still waits.
int PollMilliseconds(double seconds) {
  return static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000));
}

// Whether the process has exited, looking for up to `seconds` of real time. The
// process is not reaped, so its process group cannot be reused meanwhile.
bool HasExited(pid_t pid, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    siginfo_t info{};
    const int looked = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    if (looked == 0 && info.si_pid == pid) return true;
    if (looked != 0 && errno == ECHILD) return true;  // reaped elsewhere: gone all the same
    if (looked != 0 && errno == EINTR) continue;
    const double left =
        std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    poll(nullptr, 0, PollMilliseconds(std::min(left, kRealSlice)));
  }
}

int Reap(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

Printer::Printer(PrinterSetting setting, PrintWatch& watch)
    : setting_(std::move(setting)), watch_(watch) {}

Printer::~Printer() {
  CancelJob();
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
      if (setting_.file.empty()) Fail(dos::kDeviceUnavailable, "no printer file");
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
      // A process group of its own, so that ending the job ends all it started;
      // the signals the program itself blocks or ignores are the command's defaults.
      posix_spawnattr_t attributes;
      posix_spawnattr_init(&attributes);
      sigset_t none;
      sigemptyset(&none);
      sigset_t defaults;
      sigemptyset(&defaults);
      for (const int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP})
        sigaddset(&defaults, signal);
      posix_spawnattr_setpgroup(&attributes, 0);
      posix_spawnattr_setsigmask(&attributes, &none);
      posix_spawnattr_setsigdefault(&attributes, &defaults);
      posix_spawnattr_setflags(
          &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
      std::vector<char*> argv;
      for (std::string& word : setting_.command) argv.push_back(word.data());
      argv.push_back(nullptr);
      pid_t pid = -1;
      const int failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
      posix_spawnattr_destroy(&attributes);
      posix_spawn_file_actions_destroy(&actions);
      close(ends[0]);
      if (failed != 0) {
        close(ends[1]);
        Fail(dos::kDeviceUnavailable, setting_.command.front());
      }
      child_ = pid;
      fd_ = ends[1];
      fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
      unread_ = 0;
      stalledSince_ = watch_.Now();
      return;
    }
  }
}

void Printer::Send(std::string_view bytes) {
  if (fd_ < 0) StartJob();
  const SigpipeBlocked guard;
  while (!bytes.empty()) {
    if (child_ > 0) TrackInput();
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN) {  // the command has not taken enough yet
      AwaitRoom();
      continue;
    }
    if (errno == EPIPE) Fail(dos::kDeviceFault, "the printer command stopped");
    Fail(WriteErrorNumber(errno), setting_.file.string());
  }
  if (child_ > 0) TrackInput();
}

std::size_t Printer::TrackInput() {
  int pending = 0;
  if (ioctl(fd_, FIONREAD, &pending) != 0) pending = 0;
  const auto unread = static_cast<std::size_t>(std::max(pending, 0));
  const double now = watch_.Now();
  if (unread == 0 || unread < unread_) stalledSince_ = now;
  unread_ = unread;
  if (unread > 0 && now - stalledSince_ >= timeout_)
    Fail(dos::kDeviceTimeout, "the printer command takes no input");
  return unread;
}

void Printer::AwaitRoom() {
  for (;;) {
    pollfd ready{fd_, POLLOUT, 0};
    poll(&ready, 1, PollMilliseconds(kRealSlice));
    if (ready.revents != 0) return;  // room, or the command gone: the next write tells
    TrackInput();
    if (watch_.StopRequested()) Stop();
    watch_.Wait(kWatchSlice);
  }
}

void Printer::AwaitInputTaken() {
  while (TrackInput() > 0) {
    pollfd gone{fd_, 0, 0};  // no events asked: only the reader's end closing wakes it
    poll(&gone, 1, PollMilliseconds(kRealSlice));
    if ((gone.revents & (POLLERR | POLLHUP)) != 0 && TrackInput() > 0)
      Fail(dos::kDeviceFault, "the printer command quit before taking the whole job");
    if (watch_.StopRequested()) Stop();
    watch_.Wait(kWatchSlice);
  }
}

int Printer::AwaitExit() {
  const double deadline = watch_.Now() + timeout_;
  for (;;) {
    if (HasExited(child_, kRealSlice)) {
      const int status = Reap(child_);
      child_ = -1;
      return status;
    }
    if (watch_.Now() >= deadline) Fail(dos::kDeviceTimeout, "the printer command does not finish");
    if (watch_.StopRequested()) Stop();
    watch_.Wait(kWatchSlice);
  }
}

void Printer::EndJob() {
  if (fd_ < 0) return;
  column_ = 0;
  if (child_ <= 0) {
    const int closed = close(fd_);
    fd_ = -1;
    if (closed != 0) Fail(WriteErrorNumber(errno), setting_.file.string());
    return;
  }
  AwaitInputTaken();
  close(fd_);
  fd_ = -1;
  const int status = AwaitExit();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail(dos::kDeviceFault, "the printer command reported a failure");
}

void Printer::CancelJob() {
  column_ = 0;
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (child_ > 0) EndCommand(kFinishGrace);
}

void Printer::Stop() {
  CloseJob();
  throw PrintStopped{};
}

void Printer::Fail(int errorNumber, const std::string& detail) {
  CloseJob();
  throw DosError(errorNumber, "printer: " + detail);
}

void Printer::CloseJob() {
  column_ = 0;  // the next job starts on a fresh line
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (child_ > 0) EndCommand(0);
}

// Gives the command `graceSeconds` to exit by itself; then TERM to its process
// group, and KILL to whatever of the group is left.
void Printer::EndCommand(double graceSeconds) {
  if (!HasExited(child_, graceSeconds)) {
    kill(-child_, SIGTERM);
    HasExited(child_, kTermGrace);
    kill(-child_, SIGKILL);
  }
  Reap(child_);
  child_ = -1;
}

}  // namespace quorv
