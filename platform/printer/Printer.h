#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/printer/PrinterSetting.h"

namespace quorv {

// The first parallel printer, PRN. Text arrives in code page 437 and leaves as
// UTF-8 (control codes such as CR, LF and the form feed 12 pass unchanged). The
// line is 80 characters wide: a character that would go past column 80 starts
// a new line first. Every write goes out at once, so lines already sent stay
// sent when a later one fails.
//
// A print job runs from the first write to EndJob (or the destructor). A file
// target is opened for appending for the job; a command target is started for
// the job and gets the job on its standard input (its own output is thrown
// away) and end of input at EndJob.
//
// Failures throw DosError with the device error numbers: 68 device unavailable
// (no printer, a file that cannot be opened, a command that cannot be started),
// 27 out of paper (the file's disk is full), 57 device I/O error, 24 device
// timeout (the command takes no input for the timeout), 25 device fault (the
// command quit or failed, any other write error). After a failure the job is
// over; the next write starts a new one.
class Printer {
 public:
  static constexpr double kDefaultTimeout = 30;

  explicit Printer(PrinterSetting setting);
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  ~Printer();

  void PrinterWrite(std::string_view text);
  // The text, then CR LF.
  void PrinterWriteLine(std::string_view text);
  // Ends the job: closes the file, or ends the command's input and waits for it
  // (25 when it reports failure). Does nothing when no job is open.
  void EndJob();

  // Seconds a command target may refuse input before the write fails with 24.
  void SetTimeout(double seconds) { timeout_ = seconds; }
  const PrinterSetting& Setting() const { return setting_; }

 private:
  void StartJob();
  void Send(std::string_view bytes);
  [[noreturn]] void Fail(int errorNumber, const std::string& detail);
  void CloseJob();  // quietly: closes the file or pipe and reaps the command
  int ReapCommand(bool kill);

  PrinterSetting setting_;
  double timeout_ = kDefaultTimeout;
  int fd_ = -1;
  pid_t child_ = -1;
  int column_ = 0;  // characters on the current printer line
};

}  // namespace quorv
