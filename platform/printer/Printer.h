#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/printer/PrintWatch.h"
#include "platform/printer/PrinterSetting.h"

namespace quorv {

// Thrown when the user stops a print job (Esc) while the printer keeps the
// program waiting. The job is over and its command ended; it is no failure to
// report.
struct PrintStopped {};

// The first parallel printer, PRN. Text arrives in code page 437 and leaves as
// UTF-8 (control codes such as CR, LF and the form feed 12 pass unchanged). The
// line is 80 characters wide: a character that would go past column 80 starts
// a new line first. Every write goes out at once, so lines already sent stay
// sent when a later one fails.
//
// A print job runs from the first write to EndJob (or the destructor). A file
// target is opened for appending for the job; a command target is started for
// the job, in a process group of its own, and gets the job on its standard
// input (its own output is thrown away) and end of input at EndJob.
//
// A command never holds the program up: from the first byte on, it must keep
// taking its input (no byte taken for the timeout is a stall) and, once the
// input has ended and it has taken all of it, exit within the timeout. One
// that does not is ended (TERM, then KILL, to its whole process group). While
// the printer waits on it, the watch's stop request (Esc) ends the job at once
// with PrintStopped.
//
// Failures throw DosError with the device error numbers: 68 device unavailable
// (no printer, a file that cannot be opened, a command that cannot be started),
// 27 out of paper (the file's disk is full), 57 device I/O error, 24 device
// timeout (the command stalled or did not finish in time), 25 device fault (the
// command quit before taking the whole job or reported a failure, any other
// write error). After a failure the job is over; the next write starts a new one.
class Printer {
 public:
  static constexpr double kDefaultTimeout = 30;

  explicit Printer(PrinterSetting setting, PrintWatch& watch = UnattendedPrinting());
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  // A job still open is ended without waiting on the watch: the command gets
  // its end of input and a moment to finish, and is ended if it has not.
  ~Printer();

  void PrinterWrite(std::string_view text);
  // The text, then CR LF.
  void PrinterWriteLine(std::string_view text);
  // Ends the job: closes the file, or ends the command's input and waits, as
  // the watch allows, until it has taken all of it and exited (25 when it
  // reports failure). Does nothing when no job is open.
  void EndJob();
  // Ends the job as the user asked: the command gets its end of input and a
  // moment to finish what it was sent, and is ended if it has not. Reports nothing.
  void CancelJob();

  // Seconds a command may stall, and may take to exit after its input ended.
  void SetTimeout(double seconds) { timeout_ = seconds; }
  const PrinterSetting& Setting() const { return setting_; }

 private:
  void StartJob();
  void Send(std::string_view bytes);
  // Input the command has not taken yet; fails with 24 when it has stalled too long.
  std::size_t TrackInput();
  void AwaitRoom();
  void AwaitInputTaken();
  int AwaitExit();
  [[noreturn]] void Stop();
  [[noreturn]] void Fail(int errorNumber, const std::string& detail);
  void CloseJob();  // quietly: closes the file or pipe and ends the command
  void EndCommand(double graceSeconds);

  PrinterSetting setting_;
  PrintWatch& watch_;
  double timeout_ = kDefaultTimeout;
  int fd_ = -1;
  pid_t child_ = -1;
  std::size_t unread_ = 0;   // input the command had not taken at the last look
  double stalledSince_ = 0;  // when it last took input, or had none waiting
  int column_ = 0;           // characters on the current printer line
};

}  // namespace quorv
