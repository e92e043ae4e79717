// The file-system calls of the test executable: each asks the armed rule
// whether to fail, then calls the real function, found with dlsym(RTLD_NEXT)
// (under the sanitizers that is their interceptor, which calls the real one).
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/faults/Faults.h"

namespace quorv::faults {
namespace {

// The armed rule and its counters. `matched` counts matching calls toward `after`, `bytes` counts
// bytes let through toward `afterBytes`, and `fired` counts the calls the rule acted on. Arm
// resets all of them.
struct State {
  bool armed = false;
  Rule rule;
  int matched = 0;
  std::size_t bytes = 0;
  int fired = 0;
};

State& TheState() {
  // A function-local static is built on its first use, so an interposed call that arrives early
  // still finds a constructed State.
  static State state;
  return state;
}

// True while the interposer itself works on files (a vanish): those calls go
// straight through.
thread_local bool busy = false;

template <typename Function>
Function* Real(Function*, const char* name) {
  // dlsym(RTLD_NEXT) gives the next definition of the name after this executable's own; the first
  // argument only fixes the function type.
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}
// Each use expands to its own lambda, so each interposed function looks up its real one once, on
// its first call; &::name takes the type from the system header's declaration.
#define QUORV_REAL(name)                                             \
  ([] {                                                              \
    static auto* const real = ::quorv::faults::Real(&::name, #name); \
    return real;                                                     \
  }())

bool Watching(Call call) {
  const State& state = TheState();
  // With times 0 the rule acts on every match; otherwise it stops once `fired` reaches `times`.
  // While `busy` is set, nothing is watched.
  return state.armed && !busy && state.rule.call == call &&
         (state.rule.times == 0 || state.fired < state.rule.times);
}

std::string PathOfDescriptor(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  // readlink does not end the text with a zero, hence the length-taking string. A failure gives an
  // empty path, and a target longer than 4095 bytes is cut.
  const ssize_t length = readlink(link, target, sizeof target - 1);
  return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

void Vanish(const std::string& path, std::size_t matchEnd) {
  // remove_all's own unlink, rmdir, opendir and readdir calls come back through this file, and
  // `busy` lets them pass uncounted. Errors are ignored.
  busy = true;
  std::error_code ignored;
  std::filesystem::remove_all(path.substr(0, matchEnd), ignored);
  busy = false;
}

// Decides one call on a path: the errno to fail with, or 0 to let it through.
// `length` (Read and Write) is the byte count asked for; it may be cut short.
int Decide(Call call, const char* path, std::size_t* length = nullptr) {
  if (!Watching(call) || path == nullptr) return 0;
  State& state = TheState();
  const char* match = std::strstr(path, state.rule.path.c_str());
  if (match == nullptr) return 0;
  // In byte mode `matched` is not counted. For example, with afterBytes 100, 60 already through
  // and 50 asked, the call is cut to 40, `bytes` reaches 100, and the next matching call fires.
  if (length != nullptr && state.rule.afterBytes > 0) {
    if (state.bytes < state.rule.afterBytes) {
      *length = std::min(*length, state.rule.afterBytes - state.bytes);
      state.bytes += *length;
      return 0;
    }
  } else if (state.matched++ < state.rule.after) {
    return 0;
  }
  ++state.fired;
  if (state.rule.error != kVanish) return state.rule.error;
  // The removal runs from the start of the path to the end of the matched part:
  // "/tmp/t/c/big/f1.txt" with rule "/c/big" removes "/tmp/t/c/big". The call then goes through
  // and meets a real ENOENT.
  Vanish(path, static_cast<std::size_t>(match - path) + state.rule.path.size());
  return 0;
}

int DecideDescriptor(Call call, int fd, std::size_t* length = nullptr) {
  // This check comes first so that reads and writes do not look up their descriptor's path while
  // no rule is watching them.
  if (!Watching(call)) return 0;
  return Decide(call, PathOfDescriptor(fd).c_str(), length);
}

// Sets errno and gives the call's value for a failure.
template <typename Result>
Result Failed(int error, Result failure) {
  // errno is set last, just before the return, so no other call can overwrite it on the way out.
  errno = error;
  return failure;
}

}  // namespace

void Arm(Rule rule) {
  State& state = TheState();
  // The whole State is replaced, so counters from an earlier rule never carry over.
  state = State{};
  state.rule = std::move(rule);
  state.armed = true;
}

void Disarm() {
  // The counters stay, so Fired still reports the last rule after it is disarmed.
  TheState().armed = false;
}

int Fired() {
  return TheState().fired;
}

}  // namespace quorv::faults

using quorv::faults::Call;
using quorv::faults::Decide;
using quorv::faults::DecideDescriptor;
using quorv::faults::Failed;

extern "C" {

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  // The mode argument is there only with O_CREAT or O_TMPFILE; O_TMPFILE is made of more than one
  // bit, so all of them must be set.
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  if (const int error = Decide(Call::Open, path)) return Failed(error, -1);
  return QUORV_REAL(open)(path, flags, mode);
}

int mkostemp(char* pattern, int flags) {
  // The pattern is matched before the real call fills in its X's.
  if (const int error = Decide(Call::Open, pattern)) return Failed(error, -1);
  return QUORV_REAL(mkostemp)(pattern, flags);
}

ssize_t read(int fd, void* buffer, size_t count) {
  // A byte rule may shrink `count`, so the real read returns fewer bytes than asked.
  if (const int error = DecideDescriptor(Call::Read, fd, &count)) return Failed(error, -1L);
  return QUORV_REAL(read)(fd, buffer, count);
}

ssize_t write(int fd, const void* buffer, size_t count) {
  if (const int error = DecideDescriptor(Call::Write, fd, &count)) return Failed(error, -1L);
  return QUORV_REAL(write)(fd, buffer, count);
}

ssize_t copy_file_range(int in, off64_t* inOffset, int out, off64_t* outOffset, size_t count,
                        unsigned flags) {
  // Both ends are checked under their own call kind, but only the armed rule's kind can act, so at
  // most one of the two checks matters.
  if (const int error = DecideDescriptor(Call::Read, in, &count)) return Failed(error, -1L);
  if (const int error = DecideDescriptor(Call::Write, out, &count)) return Failed(error, -1L);
  return QUORV_REAL(copy_file_range)(in, inOffset, out, outOffset, count, flags);
}

ssize_t sendfile(int out, int in, off_t* offset, size_t count) noexcept {
  if (const int error = DecideDescriptor(Call::Read, in, &count)) return Failed(error, -1L);
  if (const int error = DecideDescriptor(Call::Write, out, &count)) return Failed(error, -1L);
  return QUORV_REAL(sendfile)(out, in, offset, count);
}

int rename(const char* from, const char* to) noexcept {
  // The source path is checked first, so a rule matching both paths fires on the source.
  if (const int error = Decide(Call::Rename, from)) return Failed(error, -1);
  if (const int error = Decide(Call::Rename, to)) return Failed(error, -1);
  return QUORV_REAL(rename)(from, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) noexcept {
  // Paths relative to fromDir or toDir are matched as given, not resolved.
  if (const int error = Decide(Call::Rename, from)) return Failed(error, -1);
  if (const int error = Decide(Call::Rename, to)) return Failed(error, -1);
  return QUORV_REAL(renameat2)(fromDir, from, toDir, to, flags);
}

int unlink(const char* path) noexcept {
  if (const int error = Decide(Call::Unlink, path)) return Failed(error, -1);
  return QUORV_REAL(unlink)(path);
}

int mkdir(const char* path, mode_t mode) noexcept {
  if (const int error = Decide(Call::MakeDir, path)) return Failed(error, -1);
  return QUORV_REAL(mkdir)(path, mode);
}

int rmdir(const char* path) noexcept {
  if (const int error = Decide(Call::RemoveDir, path)) return Failed(error, -1);
  return QUORV_REAL(rmdir)(path);
}

DIR* opendir(const char* path) {
  if (const int error = Decide(Call::OpenDir, path))
    return Failed(error, static_cast<DIR*>(nullptr));
  return QUORV_REAL(opendir)(path);
}

dirent* readdir(DIR* directory) {
  // A null result with errno set is how readdir reports an error, as opposed to the end of the
  // directory.
  if (const int error = DecideDescriptor(Call::ReadDir, dirfd(directory)))
    return Failed(error, static_cast<dirent*>(nullptr));
  return QUORV_REAL(readdir)(directory);
}

}  // extern "C"
