/*
 * Starts host programs with posix_spawn for the interpreter. Run connects the child's standard
 * input to a given descriptor or /dev/null and sends its output and errors either straight to a
 * sink's own descriptor or through pipes that Pump drains into the sinks. It then waits and
 * returns the exit status. RunInteractiveShell starts the user's shell, falling back to /bin/sh,
 * and returns the reasons each start failed. Replace executes the program in place of this
 * process. All three build argv and envp with MergedEnvironment and Pointers, reset the child's
 * signals with SpawnAttributes and, where they wait, ignore SIGINT and SIGQUIT meanwhile through
 * InterruptsToChild.
 */
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command/OutputSink.h"
#include "platform/command/ProcessRunner.h"

extern char** environ;

namespace quorv {
namespace {

using Variables = std::vector<std::pair<std::string, std::string>>;

// The process's environment with the given variables set on top.
std::vector<std::string> MergedEnvironment(const Variables& overrides) {
  // An inherited entry is dropped when its key matches an override, and the overrides are appended
  // at the end. With PATH=/bin and HOME=/h inherited and PATH=/x given, the result is HOME=/h,
  // PATH=/x. An entry without "=" uses its whole text as the key.
  std::vector<std::string> merged;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text(*entry);
    const std::string_view key = text.substr(0, text.find('='));
    bool replaced = false;
    for (const auto& [name, value] : overrides) replaced = replaced || key == name;
    if (!replaced) merged.emplace_back(text);
  }
  for (const auto& [name, value] : overrides) merged.push_back(name + "=" + value);
  return merged;
}

// The pointers aim into the strings' own buffers, so the vector must outlive their use and must
// not change size meanwhile; the trailing nullptr ends the list as exec requires.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Children start with every signal at its default and none blocked, whatever
// the interpreter's program set for itself.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    posix_spawnattr_init(&attr_);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr_, &none);
    posix_spawnattr_setsigdefault(&attr_, &all);
    // Without these flags the signal mask and the default set above would be ignored by
    // posix_spawn.
    posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attr_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  const posix_spawnattr_t* get() const { return &attr_; }

 private:
  posix_spawnattr_t attr_{};
};

class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
};

// As shells report it: a child killed by SIGINT (2) gives 128 + 2 = 130; anything that is neither
// exit nor signal gives 255.
int StatusOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 255;
}

int WaitFor(pid_t pid) {
  int status = 0;
  // A wait interrupted by a signal is retried; any other failure reports 255.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 255;
  }
  return StatusOf(status);
}

// A child's output (a listing of 100,000 files is some megabytes) passes in
// large steps, with few switches between the child and the interpreter.
constexpr std::size_t kPipeSize = std::size_t{1} << 20;

// One pipe from a child to a sink.
struct Capture {
  // The parent reads ends[0]; ends[1] becomes the child's output descriptor and is closed in the
  // parent once the child has started.
  std::array<int, 2> ends{-1, -1};
  OutputSink* sink = nullptr;
};

void CloseAll(std::vector<Capture>& captures) {
  for (Capture& c : captures)
    for (int& fd : c.ends)
      if (fd >= 0) {
        close(fd);
        fd = -1;
      }
}

// Passes what the children write on to their sinks until every pipe is closed.
void Pump(std::vector<Capture>& captures) {
  // Left uninitialised: zeroing a megabyte would touch every page of it for
  // each listing, where a small directory's output fills one.
  const std::unique_ptr<char[]> buffer(new char[kPipeSize]);
  std::vector<pollfd> open;
  for (Capture& c : captures) open.push_back(pollfd{c.ends[0], POLLIN, 0});
  // Counts the pipes not yet at end of file; a finished pipe gets fd -1, which poll skips, so the
  // loop ends when every child writer has closed.
  std::size_t remaining = open.size();
  while (remaining > 0) {
    // Any poll failure other than an interruption stops the pumping; the caller still closes every
    // pipe.
    if (poll(open.data(), open.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t i = 0; i < open.size(); ++i) {
      if (open[i].fd < 0 || open[i].revents == 0) continue;
      const ssize_t got = read(open[i].fd, buffer.get(), kPipeSize);
      if (got > 0) {
        captures[i].sink->Write(std::string_view(buffer.get(), static_cast<std::size_t>(got)));
      } else if (got == 0 || errno != EINTR) {
        open[i].fd = -1;
        --remaining;
      }
    }
  }
}

// As system() does: while a child runs, the keyboard's interrupt and quit
// belong to it, so Ctrl+C stops the child and not the program waiting for it.
class InterruptsToChild {
 public:
  // The parent ignores both signals; the child still gets them at their defaults because
  // SpawnAttributes resets every signal there.
  InterruptsToChild() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &oldInt_);
    sigaction(SIGQUIT, &ignore, &oldQuit_);
  }
  ~InterruptsToChild() {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGQUIT, &oldQuit_, nullptr);
  }
  InterruptsToChild(const InterruptsToChild&) = delete;
  InterruptsToChild& operator=(const InterruptsToChild&) = delete;

 private:
  struct sigaction oldInt_ {};
  struct sigaction oldQuit_ {};
};

constexpr const char* kFallbackShell = "/bin/sh";

// Tried in order: $SHELL, then the user's login shell from the password database, then /bin/sh; an
// empty value counts as unset.
std::string InteractiveShell() {
  if (const char* shell = std::getenv("SHELL"); shell && *shell) return shell;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_shell && *user->pw_shell)
    return user->pw_shell;
  return kFallbackShell;
}

void WriteToErrors(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
    // Short writes are continued; a failed or zero write gives up silently.
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

int HostProcessRunner::Run(const ProgramLaunch& program, OutputSink& output, OutputSink& errors,
                           int inputDescriptor) {
  FileActions actions;
  std::vector<Capture> captures;
  // A sink with its own descriptor needs no pipe and no pumping. Otherwise the pipe is
  // close-on-exec, and dup2 clears that flag only on the child's copy. The lambda returns false
  // when pipe2 fails, with errno set.
  auto route = [&](OutputSink& sink, int target) {
    if (sink.Descriptor() >= 0) {
      posix_spawn_file_actions_adddup2(actions.get(), sink.Descriptor(), target);
      return true;
    }
    Capture capture;
    capture.sink = &sink;
    if (pipe2(capture.ends.data(), O_CLOEXEC) != 0) return false;
    // Best effort: a system that allows less keeps its default.
    fcntl(capture.ends[0], F_SETPIPE_SZ, static_cast<int>(kPipeSize));
    posix_spawn_file_actions_adddup2(actions.get(), capture.ends[1], target);
    captures.push_back(capture);
    return true;
  };
  if (inputDescriptor >= 0) {
    posix_spawn_file_actions_adddup2(actions.get(), inputDescriptor, 0);
  } else {
    posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
  }
  bool piped = route(output, 1);
  // One sink for both streams: the child's stderr joins its stdout, so both go through one pipe or
  // descriptor in the order written.
  if (&errors == &output) {
    posix_spawn_file_actions_adddup2(actions.get(), 1, 2);
  } else {
    piped = piped && route(errors, 2);
  }
  if (!piped) {
    // Closing the pipes may change errno, so the pipe2 error is restored for the caller, which
    // sees -1.
    const int saved = errno;
    CloseAll(captures);
    errno = saved;
    return -1;
  }
  posix_spawn_file_actions_addchdir_np(actions.get(), program.workingDirectory.c_str());

  std::vector<std::string> argvText{program.hostPath.string()};
  argvText.insert(argvText.end(), program.arguments.begin(), program.arguments.end());
  std::vector<std::string> envText = MergedEnvironment(program.environment);
  std::vector<char*> argv = Pointers(argvText);
  std::vector<char*> envp = Pointers(envText);

  const SpawnAttributes attributes;
  // Lives until WaitFor returns, so Ctrl+C reaches only the child until it has been reaped.
  const InterruptsToChild interrupts;
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.hostPath.c_str(), actions.get(), attributes.get(),
                                 argv.data(), envp.data());
  // The parent's copies of the write ends must be closed, or the pipes never reach end of file and
  // Pump would block forever.
  for (Capture& c : captures) {
    close(c.ends[1]);
    c.ends[1] = -1;
  }
  // posix_spawn returns its error number instead of setting errno, so it is copied to errno for
  // the -1 result.
  if (failed != 0) {
    CloseAll(captures);
    errno = failed;
    return -1;
  }
  // Draining comes before the wait: a child that fills a pipe blocks until it is read, so waiting
  // first could hang both.
  Pump(captures);
  CloseAll(captures);
  return WaitFor(pid);
}

std::vector<std::string> HostProcessRunner::RunInteractiveShell(
    const std::filesystem::path& directory, const Variables& environment) {
  FileActions actions;
  posix_spawn_file_actions_addchdir_np(actions.get(), directory.c_str());
  std::vector<std::string> envText = MergedEnvironment(environment);
  std::vector<char*> envp = Pointers(envText);
  const SpawnAttributes attributes;
  const InterruptsToChild interrupts;

  std::vector<std::string> failures;
  std::vector<std::string> shells{InteractiveShell()};
  // /bin/sh is added only when it differs from the first choice, so it is never tried twice.
  if (shells.front() != kFallbackShell) shells.push_back(kFallbackShell);
  for (const std::string& shell : shells) {
    std::vector<std::string> argvText{shell};
    std::vector<char*> argv = Pointers(argvText);
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, argv[0], actions.get(), attributes.get(), argv.data(), envp.data());
    if (failed == 0) {
      // The shell's exit status is discarded; an empty result means a shell started.
      WaitFor(pid);
      return {};
    }
    failures.push_back(shell + ": " + std::strerror(failed));
    // The notice is written only when another shell is still to be tried.
    if (shell != shells.back())
      WriteToErrors("The shell " + failures.back() + "; " + kFallbackShell + " instead.\n");
  }
  return failures;
}

int HostProcessRunner::Replace(const ProgramLaunch& program) {
  std::vector<std::string> argvText{program.hostPath.string()};
  argvText.insert(argvText.end(), program.arguments.begin(), program.arguments.end());
  std::vector<std::string> envText = MergedEnvironment(program.environment);
  std::vector<char*> argv = Pointers(argvText);
  std::vector<char*> envp = Pointers(envText);

  // Unlike posix_spawn, execve has no directory action, so this process changes directory itself
  // and keeps a handle to return to if execve fails.
  const int here = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (chdir(program.workingDirectory.c_str()) != 0) {
    const int saved = errno;
    if (here >= 0) close(here);
    return saved;
  }
  // Returns only on failure; on success this process becomes the program.
  execve(program.hostPath.c_str(), argv.data(), envp.data());
  const int saved = errno;
  if (here >= 0) {
    if (fchdir(here) != 0) {
      // The old directory is gone; the caller reports the failed start anyway.
    }
    close(here);
  }
  // The result is an errno value from chdir or execve, not an exit status.
  return saved;
}

}  // namespace quorv
