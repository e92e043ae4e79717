#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorv::e2e {

// Output and exit status of a program run to its end (no shell involved).
struct ProcessResult {
  int status = -1;  // as waitpid reports it
  std::string output;
};
ProcessResult RunProcess(const std::vector<std::string>& argv);

// Processes whose parent is pid.
std::vector<int> ChildrenOf(int pid);
// User plus system CPU time a process used so far, in clock ticks.
long CpuTicks(int pid);

// A program running in a real pseudo-terminal: a detached tmux session of its own
// (a private server socket), 80 x 25 unless told otherwise. Keys and mouse
// reports go in as the terminal would send them; the screen comes back as text.
// The server is killed in the destructor.
class TmuxSession {
 public:
  struct Options {
    std::vector<std::string> command;  // the program and its arguments, run without a shell
    std::vector<std::pair<std::string, std::string>> environment;  // added to the pane's
    std::string term = "tmux-256color";                            // TERM inside the pane
    int columns = 80;
    int rows = 25;
  };

  explicit TmuxSession(const Options& options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by tmux name: "Up", "F1", "M-F5" (Alt), "C-F1" (Ctrl), "Escape", "Enter",
  // "C-c"; a name tmux does not know is typed as its characters.
  void SendKeys(const std::vector<std::string>& keys);
  // Characters typed as they are.
  void SendText(std::string_view text);
  // Raw bytes (below 128) exactly as a terminal would send them.
  void SendBytes(std::string_view bytes);
  // An xterm SGR mouse report: button 0 left, 1 middle, 2 right; 1-based cell.
  void SendMouse(int column, int row, int button, bool press);
  void Click(int column, int row, int button = 0);

  // The screen as lines of text; with colours, tmux's escape sequences stay in.
  std::string Capture(bool withColours = false);
  // Waits until the screen shows the text; false when it did not within the time.
  bool WaitForText(std::string_view text, double timeoutSeconds = 5);
  bool WaitUntil(const std::function<bool()>& condition, double timeoutSeconds = 5);

  // A tmux format of the pane, e.g. "#{alternate_on}" or "#{mouse_any_flag}".
  std::string Format(std::string_view format);
  int PanePid();
  // Waits until the program ended and tmux knows how.
  bool WaitForExit(double timeoutSeconds = 5);
  std::optional<int> ExitStatus();  // when the program ended normally
  std::optional<int> ExitSignal();  // when a signal ended it
  void Resize(int columns, int rows);

 private:
  std::string Tmux(std::vector<std::string> arguments, bool check = true);
  std::optional<int> EndStatus();  // as waitpid reports it, once the program ended

  std::string socket_;
  int panePid_ = 0;
};

}  // namespace quorv::e2e
