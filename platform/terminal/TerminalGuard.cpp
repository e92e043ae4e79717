/*
 * Keeps everything the signal handlers need in file-scope globals: fixed byte buffers for the
 * leave and enter sequences, both sets of terminal modes, and a self-pipe. Prepare snapshots the
 * earlier dispositions into gSaved, Arm stores descriptors and modes and installs the handlers,
 * and Disarm puts the snapshot back and makes the next Arm take a new one. gActive decides whether
 * any handler touches the terminal. Resize and continue only set a flag and write one byte to the
 * pipe, so the main loop can wait on WakeDescriptor and then call ClearWake and the Take calls.
 */
#include "platform/terminal/TerminalGuard.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace quorv::terminal_guard {
namespace {

constexpr std::array<int, 9> kEndingSignals = {SIGINT, SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV,
                                               SIGBUS, SIGFPE,  SIGABRT, SIGILL};
constexpr std::array<int, 3> kOtherSignals = {SIGTSTP, SIGCONT, SIGWINCH};
// Fixed arrays rather than strings, so a handler never allocates; Copy cuts anything longer to
// this size.
constexpr std::size_t kMaxSequence = 1024;

struct Sequence {
  char bytes[kMaxSequence] = {};
  std::size_t size = 0;
};

struct SavedAction {
  int signal = 0;
  struct sigaction action {};
};

// Everything a handler touches lives here, written only while the handlers
// cannot run concurrently with the writer in a harmful way (set before arming,
// or swapped while active is false).
volatile sig_atomic_t gActive = 0;
volatile sig_atomic_t gArmed = 0;
volatile sig_atomic_t gResized = 0;
volatile sig_atomic_t gContinued = 0;
int gInputFd = -1;
int gOutputFd = -1;
termios gShell{};
termios gProgram{};
Sequence gLeave;
Sequence gEnter;
int gWake[2] = {-1, -1};
std::array<SavedAction, kEndingSignals.size() + kOtherSignals.size()> gSaved{};
bool gPrepared = false;
bool gAtExitRegistered = false;

// Retries after EINTR; any other error or a zero-byte write ends the loop quietly, because a
// handler has nowhere to report it.
void WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
}

void Leave() {
  WriteAll(gOutputFd, gLeave.bytes, gLeave.size);
  tcsetattr(gInputFd, TCSANOW, &gShell);
}

// The pipe is non-blocking, so a full pipe drops this byte instead of blocking the handler; the
// bytes already in it keep it readable.
void Wake() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(gWake[1], &byte, 1);
}

void SetDefault(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// gActive is cleared before Leave, so a different ending signal arriving during this handler does
// not write the leave sequence a second time.
void OnEndingSignal(int signal) {
  const int savedErrno = errno;
  if (gActive) {
    gActive = 0;
    Leave();
  }
  SetDefault(signal);
  raise(signal);  // pending until this handler returns, then the default action
  errno = savedErrno;
}

void Install(int signal, void (*handler)(int));

// gActive stays set so that OnContinue restores the terminal. SIGTSTP is blocked while its own
// handler runs, so it must be unblocked for the raised one to stop the process here. Installing
// the handler again after waking sends the next Ctrl+Z through this path too.
void OnStop(int) {
  const int savedErrno = errno;
  if (gActive) Leave();
  SetDefault(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);  // stops here; SIGCONT's handler re-enters before we go on
  Install(SIGTSTP, OnStop);
  errno = savedErrno;
}

// While the terminal belongs to someone else, continuing changes nothing and asks for no redraw.
void OnContinue(int) {
  const int savedErrno = errno;
  if (gActive) {
    tcsetattr(gInputFd, TCSANOW, &gProgram);
    WriteAll(gOutputFd, gEnter.bytes, gEnter.size);
    gContinued = 1;
    Wake();
  }
  errno = savedErrno;
}

void OnResize(int) {
  const int savedErrno = errno;
  gResized = 1;
  Wake();
  errno = savedErrno;
}

void Install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Only resize and continue get SA_RESTART, so the calls they interrupt resume; a call
  // interrupted by OnStop fails with EINTR.
  action.sa_flags = signal == SIGWINCH || signal == SIGCONT ? SA_RESTART : 0;
  sigaction(signal, &action, nullptr);
}

const struct sigaction* Original(int signal) {
  for (const SavedAction& saved : gSaved) {
    if (saved.signal == signal) return &saved.action;
  }
  return nullptr;
}

// Arm calls this, so a signal that was ignored before, such as SIGINT in a background job, is left
// ignored.
bool WasIgnored(int signal) {
  const struct sigaction* original = Original(signal);
  return original != nullptr && original->sa_handler == SIG_IGN;
}

// Registered at most once however often Arm runs; it does nothing once the terminal has been given
// back.
void LeaveAtExit() {
  if (gActive) {
    gActive = 0;
    Leave();
  }
}

void Copy(Sequence& to, std::string_view from) {
  to.size = std::min(from.size(), kMaxSequence);
  std::memcpy(to.bytes, from.data(), to.size);
}

}  // namespace

// Passing nullptr as the new action only reads the current one; the nine ending signals and three
// others fill all twelve slots.
void Prepare() {
  std::size_t i = 0;
  for (int signal : kEndingSignals) {
    gSaved[i].signal = signal;
    sigaction(signal, nullptr, &gSaved[i++].action);
  }
  for (int signal : kOtherSignals) {
    gSaved[i].signal = signal;
    sigaction(signal, nullptr, &gSaved[i++].action);
  }
  gPrepared = true;
}

void Arm(int inputFd, int outputFd, const termios& shell, const termios& program) {
  if (!gPrepared) Prepare();
  gInputFd = inputFd;
  gOutputFd = outputFd;
  gShell = shell;
  gProgram = program;
  // The pipe is created once and kept across Disarm. If pipe2 fails, both ends are -1, so Wake's
  // write fails and WakeDescriptor returns -1.
  if (gWake[0] < 0 && pipe2(gWake, O_NONBLOCK | O_CLOEXEC) != 0) gWake[0] = gWake[1] = -1;
  gResized = 0;
  gContinued = 0;
  gActive = 1;
  gArmed = 1;
  for (int signal : kEndingSignals) {
    if (!WasIgnored(signal)) Install(signal, OnEndingSignal);
  }
  if (!WasIgnored(SIGTSTP)) Install(SIGTSTP, OnStop);
  Install(SIGCONT, OnContinue);
  Install(SIGWINCH, OnResize);
  if (!gAtExitRegistered) {
    std::atexit(LeaveAtExit);
    gAtExitRegistered = true;
  }
}

void SetSequences(std::string_view leave, std::string_view enter) {
  const sig_atomic_t active = gActive;
  // The earlier value is put back afterwards, so a guard that was inactive stays inactive.
  gActive = 0;  // no handler reads the sequences while they change
  Copy(gLeave, leave);
  Copy(gEnter, enter);
  gActive = active;
}

void SetProgramModes(const termios& program) {
  const sig_atomic_t active = gActive;
  gActive = 0;
  gProgram = program;
  gActive = active;
}

// Once disarmed, the guard cannot be made active again without a new Arm.
void SetActive(bool active) {
  gActive = active && gArmed ? 1 : 0;
}

// Clearing gPrepared makes the next Arm take a fresh snapshot.
void Disarm() {
  gActive = 0;
  gArmed = 0;
  for (const SavedAction& saved : gSaved) {
    if (saved.signal != 0) sigaction(saved.signal, &saved.action, nullptr);
  }
  gPrepared = false;
}

int WakeDescriptor() {
  return gWake[0];
}

// Reads until the non-blocking pipe is empty and read returns -1.
void ClearWake() {
  char buffer[64];
  while (gWake[0] >= 0 && read(gWake[0], buffer, sizeof buffer) > 0) {
  }
}

bool TakeResized() {
  const bool resized = gResized;
  gResized = 0;
  return resized;
}

bool TakeContinued() {
  const bool continued = gContinued;
  gContinued = 0;
  return continued;
}

}  // namespace quorv::terminal_guard
