#pragma once

#include <termios.h>

#include <string_view>

namespace quorv::terminal_guard {

// Gives the terminal back on every way out of the process: signals that end it
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT), crashes (SIGSEGV, SIGBUS, SIGFPE, SIGABRT,
// SIGILL) and exit() without unwinding. The handlers write the leave sequence
// (mouse off, attributes reset, cursor shown, alternate screen left) with
// write(2), set the saved terminal modes, and re-raise the signal with its
// default action. Ctrl+Z (SIGTSTP) leaves the same way and stops; SIGCONT sets
// the program's modes again, writes the enter sequence and asks for a redraw.
// Process-wide state, as signal handlers need it: one terminal at a time.

// Remembers the signal dispositions in force before curses installs its own.
void Prepare();
// Installs the handlers. shell: the modes to give back; program: the modes to
// resume with. Signals that were ignored stay ignored.
void Arm(int inputFd, int outputFd, const termios& shell, const termios& program);
// The bytes that leave and re-enter full-screen mode (kept at most 1 KiB each).
void SetSequences(std::string_view leave, std::string_view enter);
void SetProgramModes(const termios& program);
// False while the terminal belongs to someone else (a shell or a child program).
void SetActive(bool active);
// Puts back the dispositions remembered by Prepare.
void Disarm();

// A descriptor that becomes readable when the terminal was resized or the
// process continued; ClearWake empties it, the Take calls read and clear the reasons.
int WakeDescriptor();
void ClearWake();
bool TakeResized();
bool TakeContinued();

}  // namespace quorv::terminal_guard
