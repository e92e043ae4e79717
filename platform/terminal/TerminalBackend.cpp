#include "platform/terminal/TerminalBackend.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <stdexcept>

#include "platform/Cp437.h"
#include "platform/terminal/TerminalGuard.h"
#include "platform/terminal/TerminalRules.h"
#include "platform/terminal/TerminalType.h"

// Last, and without its macros (refresh, move, timeout ... would clash).
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace quorv {
namespace {

bool gInstanceAlive = false;

// Modes 1000 (buttons), 1002 (drags), 1003 (any motion) and 1006 (SGR reports).
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

// The keyboard protocol's flags query, the terminal's kind, and the primary
// device attributes, which every terminal answers, after the others.
constexpr std::string_view kQueries = "\x1b[?u\x1b[>c\x1b[c";
// Push flag 1 (disambiguate escape codes) onto the protocol's stack; pop it.
constexpr std::string_view kKeyboardPush = "\x1b[>1u";
constexpr std::string_view kKeyboardPop = "\x1b[<u";
// The kind GNU screen gives in its answer to CSI > c ('S').
constexpr int kGnuScreen = 83;

// A capability as bytes to write: without the padding delays ($<5>) that only
// tputs understands.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string bytes = value;
  for (std::size_t at = bytes.find("$<"); at != std::string::npos; at = bytes.find("$<", at)) {
    const std::size_t end = bytes.find('>', at);
    if (end == std::string::npos) break;
    bytes.erase(at, end + 1 - at);
  }
  return bytes;
}

attr_t AttributesOf(const CellStyle& style) {
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.blink) attributes |= A_BLINK;
  if (style.reverse) attributes |= A_REVERSE;
  if (style.underline) attributes |= A_UNDERLINE;
  return attributes;
}

void Put(int row, int column, wchar_t glyph, const CellStyle& style) {
  const wchar_t text[2] = {glyph, L'\0'};
  cchar_t cell;
  setcchar(&cell, text, AttributesOf(style), style.pair, nullptr);
  mvwadd_wch(stdscr, row, column, &cell);  // ERR in the very last cell is expected
}

}  // namespace

struct TerminalBackend::Curses {
  SCREEN* screen = nullptr;
  FILE* out = nullptr;
  FILE* in = nullptr;
  std::array<wchar_t, 256> glyphs{};

  ~Curses() {
    if (screen != nullptr) delscreen(screen);
    if (out != nullptr) std::fclose(out);
    if (in != nullptr) std::fclose(in);
  }
};

TerminalBackend::TerminalBackend() : TerminalBackend(Options{}) {}

TerminalBackend::TerminalBackend(const Options& options)
    : inputFd_(options.inputFd), outputFd_(options.outputFd) {
  if (gInstanceAlive) throw std::logic_error("only one terminal backend can run at a time");
  std::setlocale(LC_ALL, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (!isatty(inputFd_) || !isatty(outputFd_)) {
    throw std::runtime_error("This program needs a terminal for its input and output.");
  }
  const char* envTerm = std::getenv("TERM");
  term_ = !options.term.empty() ? options.term : envTerm != nullptr ? envTerm : "";
  if (term_.empty()) throw std::runtime_error("TERM is not set, so the terminal is unknown.");

  if (const std::string problem = TerminalTypeProblem(term_, outputFd_); !problem.empty()) {
    throw std::runtime_error(problem);
  }

  termios shell{};
  tcgetattr(inputFd_, &shell);
  terminal_guard::Prepare();

  curses_ = std::make_unique<Curses>();
  curses_->out = fdopen(dup(outputFd_), "w");
  curses_->in = fdopen(dup(inputFd_), "r");
  if (curses_->out == nullptr || curses_->in == nullptr) {
    throw std::runtime_error("Cannot open the terminal.");
  }
  curses_->screen = newterm(term_.c_str(), curses_->out, curses_->in);
  if (curses_->screen == nullptr) {
    curses_.reset();
    terminal_guard::Disarm();
    throw std::runtime_error("The terminal type \"" + term_ + "\" is unknown.");
  }
  set_term(curses_->screen);
  gInstanceAlive = true;
  FitToTerminal();  // the size the terminal reports beats stale LINES and COLUMNS

  // Output only: keys come as raw bytes through the decoder.
  cbreak();  // not raw: Ctrl+C still interrupts
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  typeahead(-1);  // never cut an update short because a key waits
  termios program{};
  tcgetattr(inputFd_, &program);
  signalKeys_ = {program.c_cc[VINTR], program.c_cc[VQUIT], program.c_cc[VSUSP]};
  program.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ISTRIP | INLCR | IGNCR | ICRNL);
  tcsetattr(inputFd_, TCSANOW, &program);  // Ctrl+S and Ctrl+Q are keys, all 8 bits arrive
  def_prog_mode();

  if (has_colors()) {
    start_color();
    palette_ = ChoosePalette(true, COLORS, COLOR_PAIRS);
  }
  // Pair 0 is what curses returns to after every update. On 8 colours all 64
  // pairs are needed, pair 0 as white on black; otherwise the terminal's own
  // colours make that return the shortest.
  if (palette_ == Palette::kEight) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  if (palette_ == Palette::kSixteen) use_default_colors();
  for (const PairDefinition& pair : PairsOf(palette_)) {
    init_pair(pair.pair, pair.foreground, pair.background);
  }
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    const auto unicode = static_cast<wchar_t>(Cp437ToUnicode(c));
    // A glyph the terminal would draw two columns wide (or not at all) breaks the grid.
    curses_->glyphs[c] = utf8_ && wcwidth(unicode) == 1
                             ? unicode
                             : static_cast<wchar_t>(static_cast<unsigned char>(Cp437ToAscii(c)));
  }

  linuxConsole_ = term_.starts_with("linux");
  hasMouse_ = SpeaksXtermMouse(term_, !Capability("kmous").empty());
  decoder_ = KeyDecoder(
      utf8_, EscapeWindowFrom(std::getenv("QUORV_ESCDELAY"), KeyDecoder::kDefaultEscapeWindow));
  decoder_.SetRxvtAlt(term_.find("rxvt") != std::string::npos);
  terminal_guard::Arm(inputFd_, outputFd_, shell, program);
  UpdateSequences();

  werase(stdscr);
  wrefresh(stdscr);  // the first update enters the alternate screen
  WriteRaw(kQueries);
  AwaitReplies(kReplyWait);  // the answers push the keyboard flags as they come
  WriteRaw(MouseOn());
  lastInputAt_ = Monotonic();
}

TerminalBackend::~TerminalBackend() {
  if (!suspended_) {
    // Cleared first: a terminal without an alternate screen (GNU screen by
    // default) would otherwise keep the last page under the shell's prompt.
    WriteRaw(KeyboardOff() + MouseOff() + Capability("clear"));
    endwin();
  }
  if (bellChanged_) WriteRaw(kConsoleBellDefaults);
  curses_.reset();
  terminal_guard::Disarm();
  gInstanceAlive = false;
}

std::string TerminalBackend::MouseOn() const {
  return hasMouse_ ? std::string(kMouseOn) : "";
}
std::string TerminalBackend::MouseOff() const {
  return hasMouse_ ? std::string(kMouseOff) : "";
}
std::string TerminalBackend::KeyboardOn() const {
  return keyboardProtocol_ ? std::string(kKeyboardPush) : "";
}
std::string TerminalBackend::KeyboardOff() const {
  return keyboardProtocol_ ? std::string(kKeyboardPop) : "";
}

void TerminalBackend::UpdateSequences() {
  // The flags are popped on the screen they were pushed on, before leaving it;
  // what was drawn is cleared, as a terminal without an alternate screen keeps it.
  std::string leave = KeyboardOff() + MouseOff() + Capability("sgr0") + Capability("cnorm") +
                      Capability("clear") + Capability("rmcup");
  if (bellChanged_) leave += kConsoleBellDefaults;
  terminal_guard::SetSequences(leave, Capability("smcup") + MouseOn() + KeyboardOn());
}

// Reads what the terminal sends until it has answered the start-up queries
// (keys typed meanwhile stay queued) or the time is up.
void TerminalBackend::AwaitReplies(double seconds) {
  const double deadline = Monotonic() + seconds;
  for (double left = seconds; !decoder_.replies().primaryAttributes && left > 0;
       left = deadline - Monotonic()) {
    pollfd fd{inputFd_, POLLIN, 0};
    const int ready = poll(&fd, 1, static_cast<int>(std::ceil(left * 1000.0)));
    if (ready > 0 && (fd.revents & (POLLIN | POLLHUP | POLLERR))) ReadInput();
  }
}

// Acts on what the terminal answered, whenever the answers come.
void TerminalBackend::ApplyReplies() {
  const KeyDecoder::Replies& replies = decoder_.replies();
  // The way out is updated before the mode changes: a signal in between pops
  // flags never pushed, which is harmless, rather than leaving them pushed.
  if (replies.keyboardProtocol && !keyboardProtocol_) {
    keyboardProtocol_ = true;
    decoder_.SetKeyboardProtocol(true);
    UpdateSequences();
    if (!suspended_) WriteRaw(kKeyboardPush);
  }
  if (replies.terminalKind == kGnuScreen && !gnuScreen_) {
    gnuScreen_ = true;
    const std::string mouseOff = MouseOff();
    hasMouse_ = false;
    UpdateSequences();
    if (!suspended_) WriteRaw(mouseOff);
  }
}

// Under the keyboard protocol the terminal reports Ctrl+C as a key instead of
// interrupting: the key does what the terminal driver would have done.
bool TerminalBackend::RaisesSignal(const KeyEvent& key) const {
  if (!keyboardProtocol_ || key.ch == 0) return false;
  static constexpr std::array<int, 3> kSignals = {SIGINT, SIGQUIT, SIGTSTP};
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (signalKeys_[i] != 0 && key.ch == signalKeys_[i]) {
      std::raise(kSignals[i]);
      return true;
    }
  }
  return false;
}

void TerminalBackend::WriteRaw(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(outputFd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void TerminalBackend::Present(const Page& page, int border, int cursorRow, int cursorColumn) {
  page_ = page;
  border_ = border;
  cursorRow_ = cursorRow;
  cursorColumn_ = cursorColumn;
  if (suspended_) return;
  ServiceSignals();
  Draw();
}

void TerminalBackend::Draw() {
  if (LINES < kRows || COLS < kColumns) {
    DrawTooSmall();
  } else if (page_) {
    DrawPage();
  } else {
    werase(stdscr);
  }
  const bool cursorShown = page_ && LINES >= kRows && COLS >= kColumns && cursorRow_ >= 1 &&
                           cursorRow_ <= kRows && cursorColumn_ >= 1 && cursorColumn_ <= kColumns;
  // A hidden cursor may stay wherever the update left it: fewer bytes.
  leaveok(stdscr, cursorShown ? FALSE : TRUE);
  if (cursorShown) wmove(stdscr, cursorRow_ - 1, cursorColumn_ - 1);
  wrefresh(stdscr);
  curs_set(cursorShown ? 1 : 0);
}

void TerminalBackend::DrawPage() {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Cell& cell = page_->at(row + 1, column + 1);
      CellStyle style = StyleOf(palette_, cell.fg, cell.bg);
      // An underlined blank only rules the inside of a box with lines.
      if (style.underline && (cell.ch == ' ' || cell.ch == 0 || cell.ch == 255)) {
        style.underline = false;
      }
      Put(row, column, curses_->glyphs[cell.ch], style);
    }
  }
  const CellStyle surround = BorderStyle(palette_, border_);
  for (int row = 0; row < LINES; ++row) {
    for (int column = row < kRows ? kColumns : 0; column < COLS; ++column) {
      Put(row, column, L' ', surround);
    }
  }
}

void TerminalBackend::DrawTooSmall() {
  werase(stdscr);
  for (const PlacedText& line : TooSmallMessage(LINES, COLS)) {
    mvwaddnstr(stdscr, line.row, line.column, line.text.c_str(),
               static_cast<int>(line.text.size()));
  }
}

void TerminalBackend::FitToTerminal() {
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row != LINES || size.ws_col != COLS) resize_term(size.ws_row, size.ws_col);
}

void TerminalBackend::ServiceSignals() {
  terminal_guard::ClearWake();
  const bool resized = terminal_guard::TakeResized();
  const bool continued = terminal_guard::TakeContinued();
  if ((!resized && !continued) || suspended_) return;
  FitToTerminal();
  if (continued) {
    // The handlers reset the terminal behind curses' back.
    decoder_.ReleaseButtons();
    curs_set(1);
    curs_set(0);
    vidattr(A_NORMAL);
  }
  UpdateSequences();
  clearok(curscr, TRUE);
  Draw();
}

std::optional<InputEvent> TerminalBackend::Wait(double maxSeconds) {
  const double deadline = Monotonic() + std::max(0.0, maxSeconds);
  for (bool first = true;; first = false) {
    ServiceSignals();
    if (auto event = decoder_.Next()) {
      const auto* key = std::get_if<KeyEvent>(&*event);
      if (key != nullptr && RaisesSignal(*key)) continue;
      return event;
    }
    const double now = Monotonic();
    double until = deadline;
    if (auto delay = decoder_.PendingDelay()) {
      const double flushAt = lastInputAt_ + *delay;
      if (now >= flushAt) {
        decoder_.Flush();
        continue;
      }
      until = std::min(until, flushAt);
    }
    if (!first && now >= deadline) return std::nullopt;
    int timeout = -1;  // an infinite wait blocks until input comes
    if (std::isfinite(until)) {
      timeout = static_cast<int>(std::ceil(std::max(0.0, until - now) * 1000.0));
    }
    std::array<pollfd, 2> fds = {pollfd{inputFd_, POLLIN, 0},
                                 pollfd{terminal_guard::WakeDescriptor(), POLLIN, 0}};
    const int ready = poll(fds.data(), fds[1].fd >= 0 ? 2 : 1, timeout);
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) ReadInput();
  }
}

void TerminalBackend::ReadInput() {
  char buffer[4096];
  const ssize_t n = read(inputFd_, buffer, sizeof buffer);
  if (n > 0) {
    decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    lastInputAt_ = Monotonic();
    ApplyReplies();
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // The terminal is gone: end as a hang-up would, unless hang-ups are ignored.
  std::raise(SIGHUP);
  throw std::runtime_error("The terminal was closed.");
}

void TerminalBackend::Pause(double seconds) {
  const double end = Monotonic() + seconds;
  for (double left = seconds; left > 0; left = end - Monotonic()) {
    timespec span{};
    span.tv_sec = static_cast<time_t>(left);
    span.tv_nsec = static_cast<long>((left - static_cast<double>(span.tv_sec)) * 1e9);
    nanosleep(&span, nullptr);
  }
}

double TerminalBackend::Monotonic() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

LocalClock TerminalBackend::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return ClockOf(local, now.tv_nsec);
}

void TerminalBackend::Sound(int hertz, double seconds) {
  if (!AudibleTone(hertz, seconds) || suspended_) return;
  if (linuxConsole_) {
    if (!bellChanged_) {
      bellChanged_ = true;
      UpdateSequences();
    }
    WriteRaw(ConsoleBellSequence(hertz, seconds));
  } else {
    WriteRaw("\a");
  }
}

void TerminalBackend::Suspend() {
  if (suspended_) return;
  WriteRaw(KeyboardOff() + MouseOff());
  if (bellChanged_) WriteRaw(kConsoleBellDefaults);
  terminal_guard::SetActive(false);
  def_prog_mode();
  endwin();
  suspended_ = true;
  if (page_) CarryTextOver();
}

void TerminalBackend::CarryTextOver() {
  const std::vector<std::string> rows = TextBeforeCursor(*page_, cursorRow_, cursorColumn_);
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) text += "\r\n";
    for (const char c : rows[i]) {
      std::array<char, MB_LEN_MAX> bytes{};
      std::mbstate_t state{};
      const std::size_t length =
          wcrtomb(bytes.data(), curses_->glyphs[static_cast<std::uint8_t>(c)], &state);
      if (length == static_cast<std::size_t>(-1)) {
        text += '?';
      } else {
        text.append(bytes.data(), length);
      }
    }
  }
  WriteRaw(text);
}

void TerminalBackend::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  FitToTerminal();
  terminal_guard::ClearWake();
  terminal_guard::TakeResized();
  terminal_guard::TakeContinued();
  clearok(curscr, TRUE);
  Draw();  // the first update after endwin sets the program's modes again
  WriteRaw(MouseOn() + KeyboardOn());
  decoder_.Flush();
  decoder_.ReleaseButtons();
  UpdateSequences();
  terminal_guard::SetActive(true);
}

}  // namespace quorv
