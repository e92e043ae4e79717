/*
 * Runs a program under test inside a private tmux server and talks to it through tmux commands.
 * Every member call builds a tmux command line and hands it to RunProcess, which spawns the
 * command without a shell and collects the combined stdout and stderr along with the wait status.
 * The constructor starts the server and the session in one tmux call and records the pane's
 * process id, and the destructor kills the server. Input goes in through send-keys, and the screen
 * and pane state come back through capture-pane and display-message. WaitUntil polls those reads
 * until a condition holds or the time runs out, while ChildrenOf and CpuTicks read /proc directly.
 */
#include "tests/e2e/TmuxSession.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace quorv::e2e {
namespace {

// Every command targets the single session that the constructor creates under this name.
constexpr const char* kTarget = "main";

// The environment for tmux: ours, without what would tie it to an outer tmux.
std::vector<std::string> TmuxEnvironment() {
  // Dropping TMUX and TMUX_PANE keeps the spawned tmux from treating itself as nested inside a
  // tmux the tests may run under; every other variable passes through unchanged.
  std::vector<std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable = *entry;
    if (variable.starts_with("TMUX=") || variable.starts_with("TMUX_PANE=")) continue;
    variables.emplace_back(variable);
  }
  return variables;
}

// Builds the null-terminated char* array that posix_spawnp expects; the pointers point into
// strings, so the strings must outlive the result and must not be resized meanwhile.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Seconds on the monotonic clock, so deadlines do not move when the wall clock is changed.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv) {
  int out[2];
  // O_CLOEXEC keeps both pipe ends out of the child; only the dup2 copies on descriptors 1 and 2
  // survive the exec.
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input comes from /dev/null so the child never waits on the test's input; stdout and
  // stderr share one pipe, so output holds both, interleaved.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  std::vector<std::string> arguments = argv;
  std::vector<std::string> environment = TmuxEnvironment();
  pid_t pid = 0;
  // Both Pointers results are temporaries that last to the end of this statement, which covers the
  // whole posix_spawnp call.
  const int error = posix_spawnp(&pid, arguments[0].c_str(), &actions, nullptr,
                                 Pointers(arguments).data(), Pointers(environment).data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must close its write end, or read would never see end of file after the child
  // exits.
  close(out[1]);
  if (error != 0) {
    close(out[0]);
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
  }
  ProcessResult result;
  char buffer[4096];
  // Reads until end of file, retrying on EINTR; any other read error stops reading and keeps what
  // had already arrived.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    result.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  // Reaps the child and retries when a signal interrupts; status stays -1 only if waitpid fails
  // for another reason.
  while (waitpid(pid, &result.status, 0) < 0 && errno == EINTR) {
  }
  return result;
}

std::vector<int> ChildrenOf(int pid) {
  std::vector<int> children;
  // This is the children file of the task whose id equals pid; an unreadable file yields an empty
  // vector.
  std::ifstream file("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
  for (int child; file >> child;) children.push_back(child);
  return children;
}

long CpuTicks(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // For "42 (a b) S 1 ...", skipping past the last ')' and its blank leaves "S 1 ...", whose first
  // word is field 3, the state; that is why i starts at 3, and a process that is gone reads as
  // empty and gives -1.
  const std::size_t close = stat.rfind(')');  // the name may hold blanks
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {  // fields 14 and 15: utime, stime
    if (i == 14) utime = std::stol(field);
    if (i == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

TmuxSession::TmuxSession(const Options& options) {
  // The counter is shared by every session in the process; together with the pid it gives names
  // like "quorv-e2e-4711-0" and then "-1", so no two sessions share a server.
  static std::atomic<int> sessions = 0;
  socket_ = "quorv-e2e-" + std::to_string(getpid()) + "-" + std::to_string(sessions++);
  // Chained with ";" in one invocation: remain-on-exit keeps the dead pane so EndStatus can still
  // read how the program ended, and status off gives every row to the pane.
  std::vector<std::string> arguments = {"start-server",
                                        ";",
                                        "set-option",
                                        "-g",
                                        "remain-on-exit",
                                        "on",
                                        ";",
                                        "set-option",
                                        "-g",
                                        "status",
                                        "off",
                                        ";",
                                        "set-option",
                                        "-g",
                                        "default-terminal",
                                        options.term,
                                        ";",
                                        "new-session",
                                        "-d",
                                        "-s",
                                        kTarget,
                                        "-x",
                                        std::to_string(options.columns),
                                        "-y",
                                        std::to_string(options.rows)};
  for (const auto& [name, value] : options.environment) {
    arguments.push_back("-e");
    arguments.push_back(name + "=" + value);
  }
  // "--" ends new-session's options, so a command word starting with '-' reaches the program.
  arguments.push_back("--");
  arguments.insert(arguments.end(), options.command.begin(), options.command.end());
  Tmux(arguments);
  // panePid_ is kept for the zombie fallback in EndStatus.
  panePid_ = std::stoi(Format("#{pane_pid}"));
}

TmuxSession::~TmuxSession() {
  // With check false, a failing kill-server is ignored, so the destructor never throws.
  Tmux({"kill-server"}, false);
}

std::string TmuxSession::Tmux(std::vector<std::string> arguments, bool check) {
  // -L socket_ selects this session's own server, and -f /dev/null skips any user configuration.
  std::vector<std::string> argv = {"tmux", "-u", "-L", socket_, "-f", "/dev/null"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  ProcessResult result = RunProcess(argv);
  // The exception carries tmux's combined output, which holds its error message.
  if (check && result.status != 0) {
    throw std::runtime_error("tmux " + arguments[0] + " failed: " + result.output);
  }
  return result.output;
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"send-keys", "-t", kTarget};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Tmux(arguments);
}

void TmuxSession::SendText(std::string_view text) {
  // -l sends the text literally, so a word like "Enter" is typed as letters instead of pressed as
  // a key.
  Tmux({"send-keys", "-t", kTarget, "-l", std::string(text)});
}

void TmuxSession::SendBytes(std::string_view bytes) {
  // -H takes each argument as one byte in hex: "\x1b[" becomes "1b" and "5b"; the unsigned cast
  // keeps bytes above 127 to two digits, which fit hex[3] with its terminator.
  std::vector<std::string> arguments = {"send-keys", "-t", kTarget, "-H"};
  for (char c : bytes) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
    arguments.emplace_back(hex);
  }
  Tmux(arguments);
}

void TmuxSession::SendMouse(int column, int row, int button, bool press) {
  // SendMouse(5, 3, 0, true) sends ESC [<0;5;3M, and the release sends the same bytes ending in
  // 'm'.
  SendBytes("\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" +
            std::to_string(row) + (press ? "M" : "m"));
}

void TmuxSession::Click(int column, int row, int button) {
  SendMouse(column, row, button, true);
  SendMouse(column, row, button, false);
}

std::string TmuxSession::Capture(bool withColours) {
  std::vector<std::string> arguments = {"capture-pane", "-p", "-t", kTarget};
  if (withColours) arguments.push_back("-e");
  return Tmux(arguments);
}

bool TmuxSession::WaitUntil(const std::function<bool()>& condition, double timeoutSeconds) {
  // The condition is tested before the deadline, so even a zero timeout evaluates it once; between
  // tries it sleeps 50 ms, so a wait can overshoot by about one interval.
  const double end = Now() + timeoutSeconds;
  for (;;) {
    if (condition()) return true;
    if (Now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

bool TmuxSession::WaitForText(std::string_view text, double timeoutSeconds) {
  return WaitUntil([&] { return Capture().find(text) != std::string::npos; }, timeoutSeconds);
}

std::string TmuxSession::Format(std::string_view format) {
  std::string value = Tmux({"display-message", "-p", "-t", kTarget, std::string(format)});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

int TmuxSession::PanePid() {
  // Asks tmux afresh instead of returning the value stored at construction.
  return std::stoi(Format("#{pane_pid}"));
}

// The wait status of an ended process that nobody has collected yet. tmux
// sometimes leaves its pane's process a zombie for a while when the machine
// is busy; the kernel keeps the status meanwhile (field 52 of /proc/PID/stat).
static std::optional<int> ZombieStatus(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int i = 3; fields >> field; ++i) {
    // Field 3 is the state; anything but "Z" means there is no pending status to read.
    if (i == 3 && field != "Z") return std::nullopt;
    if (i == 52) return std::stoi(field);
  }
  return std::nullopt;
}

bool TmuxSession::WaitForExit(double timeoutSeconds) {
  return WaitUntil([&] { return EndStatus().has_value(); }, timeoutSeconds);
}

std::optional<int> TmuxSession::EndStatus() {
  // A dead pane yields, for example, "1:3:" after exit code 3 or "1::9" after signal 9; a live one
  // starts with "0:".
  const std::string dead = Format("#{pane_dead}:#{pane_dead_status}:#{pane_dead_signal}");
  if (!dead.starts_with("1:")) return std::nullopt;
  const std::size_t colon = dead.find(':', 2);
  // If no second colon is found, substr takes the rest of the string as the status.
  const std::string status = dead.substr(2, colon - 2);
  const std::string signal = colon == std::string::npos ? "" : dead.substr(colon + 1);
  // Shifting by 8 puts the code where waitpid does: 3 becomes 768, which WIFEXITED and WEXITSTATUS
  // decode back to 3; a bare signal number is already what waitpid gives for a process killed
  // without a core dump.
  if (!status.empty()) return std::stoi(status) << 8;
  if (!signal.empty()) return std::stoi(signal);
  return ZombieStatus(panePid_);  // the terminal closed, tmux has not collected the status
}

std::optional<int> TmuxSession::ExitStatus() {
  const std::optional<int> status = EndStatus();
  // Empty while the program runs, or when a signal ended it.
  if (!status || !WIFEXITED(*status)) return std::nullopt;
  return WEXITSTATUS(*status);
}

std::optional<int> TmuxSession::ExitSignal() {
  const std::optional<int> status = EndStatus();
  if (!status || !WIFSIGNALED(*status)) return std::nullopt;
  return WTERMSIG(*status);
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux({"resize-window", "-t", kTarget, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

}  // namespace quorv::e2e
