#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/InputEvent.h"

namespace quorv {

// Turns the bytes a terminal sends into the keys and mouse events of a PC.
// Pure and stateful: the caller feeds each chunk read from the terminal, takes
// the events, and calls Flush when no more bytes came within PendingDelay().
//
// Understood: plain bytes (LF counts as Enter 13, DEL as Backspace 8), UTF-8
// (characters that code page 437 has become that code, others are dropped), the
// key sequences of xterm and its descendants, tmux/screen, rxvt and the Linux
// console, with the xterm modifier forms (CSI 1;5P, CSI 15;3~, ESC O 5P ...)
// and the rxvt ones (ESC [ 11 ^, and ESC ESC [ 11 ~ when SetRxvtAlt is on),
// the key reports of the progressive keyboard enhancement protocol (CSI 27 u,
// CSI 97;3 u ...), and xterm mouse reports (SGR CSI < b;x;y M/m, and the older
// X10 and urxvt forms). Unknown, garbled or cut-off sequences are dropped whole;
// the terminal's answers to the start-up queries are noted (replies()).
//
// Second ways to type keys that desktops or terminals swallow: Esc, then within
// the escape window (0.5 s by default) one of these keys:
//
//   Esc 1 .. Esc 9, Esc 0   F1 .. F9, F10
//   Esc V                   Alt+F1   (View in the file manager)
//   Esc G                   Alt+F2   (Group copy)
//   Esc E                   Alt+F5   (group Erase)
//   Esc I                   Ctrl+F1  (system Information)
//   Esc L                   Ctrl+F2  (Large-file copy)
//   Esc H                   Home
//   Esc N                   End      (the second letter: E is taken)
//   Esc U                   PgUp     (page Up)
//   Esc D                   PgDn     (page Down)
//
// Letters count in either case. A terminal whose Alt key sends an Esc prefix
// gives the same keys for Alt+digit and Alt with those letters, and so does
// Alt under the keyboard protocol. Esc followed by any other key gives Esc and
// then that key; Esc alone gives Esc once the window passed, or at once when
// the keyboard protocol reports it (CSI 27 u can be nothing else).
class KeyDecoder {
 public:
  // How long the rest of a sequence may take once its first bytes came.
  static constexpr double kSequenceDelay = 0.1;
  // How long a lone Esc waits for the key of a second way.
  static constexpr double kDefaultEscapeWindow = 0.5;

  // utf8: the terminal sends UTF-8; otherwise bytes from 128 up are Latin-1.
  explicit KeyDecoder(bool utf8 = true, double escapeWindow = kDefaultEscapeWindow)
      : utf8_(utf8), escapeWindow_(escapeWindow) {}

  // One chunk of bytes as read from the terminal. Chunk boundaries matter for
  // one thing only: Esc typed on its own, then a key sequence in a later chunk,
  // is Esc and that key rather than Alt with that key.
  void Feed(std::string_view bytes);

  // Seconds to wait for more bytes before calling Flush, or nothing when no
  // sequence is incomplete.
  std::optional<double> PendingDelay() const;

  // No more bytes came in time: a lone Esc becomes Esc, a partial sequence is dropped.
  void Flush();

  std::optional<InputEvent> Next();
  bool HasEvent() const { return !events_.empty(); }

  // ESC ESC [ ... and ESC ESC O ... are Alt with a key (rxvt's form). Elsewhere
  // they are Esc and then the key: GNU screen, for one, sends an Esc typed just
  // before a key together with it. On by default.
  void SetRxvtAlt(bool on) { rxvtAlt_ = on; }
  // The terminal reports keys by the keyboard protocol: a raw ESC byte only
  // ever starts a sequence, so a lone one waits no longer than one.
  void SetKeyboardProtocol(bool on) { keyboardProtocol_ = on; }
  bool keyboardProtocol() const { return keyboardProtocol_; }

  // The answers to the terminal queries seen so far.
  struct Replies {
    bool keyboardProtocol = false;   // CSI ? flags u: the terminal speaks the protocol
    bool primaryAttributes = false;  // CSI ? ... c: answers to earlier queries are in
    int terminalKind = -1;           // first number of CSI > kind ; ... c (83 GNU screen)
  };
  const Replies& replies() const { return replies_; }

  // Mouse buttons held according to the reports so far (1 left, 2 right, 4 middle).
  int HeldButtons() const { return held_; }
  // Forgets held buttons, e.g. after the terminal was handed to another program.
  void ReleaseButtons() { held_ = 0; }

 private:
  struct Step {
    std::size_t length = 0;  // bytes consumed
    bool needMore = false;   // the input ends inside this item
  };

  void Decode();
  Step DecodeOne(std::string_view s);
  Step DecodeEscape(std::string_view s);
  Step DecodeCsi(std::string_view s, std::size_t start, bool alt);
  Step DecodeSs3(std::string_view s, std::size_t start, bool alt);
  Step DecodeUtf8(std::string_view s);
  void DispatchCsi(std::string_view params, char final, bool alt);
  void DispatchReply(std::string_view params, char final);
  void DispatchKeyReport(int code, int modifiers);
  void DispatchMouse(int code, int column, int row, bool release);
  void EmitByte(std::uint8_t byte);
  void EmitKey(KeyEvent key) { events_.push_back(key); }

  bool utf8_;
  double escapeWindow_;
  std::string pending_;    // bytes of an item not complete yet
  bool skipping_ = false;  // inside an overlong sequence being dropped
  std::deque<InputEvent> events_;
  int held_ = 0;
  bool rxvtAlt_ = true;
  bool keyboardProtocol_ = false;
  Replies replies_;
};

}  // namespace quorv
