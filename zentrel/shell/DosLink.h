#pragma once

#include <string>
#include <string_view>

#include "platform/dos/Dos.h"

namespace quorv {
class CommandInterpreter;
class Screen;
}  // namespace quorv

namespace quorv::zentrel {

// The file manager's door to DOS: the file services on its one file number
// (FileNo: never more than one file open), the command interpreter and the
// drive probe.
class DosLink {
 public:
  DosLink(Screen& screen, dos::Dos& dos, CommandInterpreter& interpreter)
      : screen_(screen), dos_(dos), interpreter_(interpreter) {}

  dos::Dos& dos() { return dos_; }

  std::string CurrentDirectory() const { return dos_.CurrentDirectory(); }
  void ChangeDirectory(std::string_view path) { dos_.ChangeDirectory(path); }
  bool FileExists(std::string_view path) const { return dos_.Exists(path); }

  // The one work file.
  void OpenInput(std::string_view path) { Open(path, dos::OpenMode::Input); }
  void OpenOutput(std::string_view path) { Open(path, dos::OpenMode::Output); }
  std::string ReadLine() { return file_.ReadLine(); }
  // Up to count bytes; fewer at the end of the file, "" after it.
  std::string ReadBlock(std::size_t count) { return file_.ReadBlock(count); }
  // The first numeric field, as a 16-bit integer (6 when it does not fit).
  int ReadNumber();
  bool AtEnd() { return file_.AtEnd(); }
  long Length() { return static_cast<long>(file_.Length()); }
  void WriteLine(std::string_view text) { file_.WriteLine(text); }
  // Closes the work file; a failure to close is reported like any other.
  void Close() { file_.Close(); }
  // Closes it without reporting anything, for the error report itself.
  void CloseQuietly();

  // A command line for the command interpreter, its output on the active page.
  // Throws DosError (61 for a full disk) when the output it redirected into a
  // file could not be written whole.
  void RunShell(std::string_view line);
  // After RunShell(""): true when no shell could be started.
  bool ShellFailed() const;
  // Ends the file manager and starts the program at a DOS path in its place;
  // throws DosError when it cannot be started (53 when it is missing).
  [[noreturn]] void RunProgram(std::string_view path);
  // Lists a path onto the active page: 53 when nothing matches, 76 for a
  // missing path, 71 for a drive without a disk.
  void DriveProbe(std::string_view path);
  // The same checks before a listing of path, which reads the directory itself:
  // only the directory and the free space are written.
  void ListingProbe(std::string_view path);

 private:
  void Open(std::string_view path, dos::OpenMode mode);

  Screen& screen_;
  dos::Dos& dos_;
  CommandInterpreter& interpreter_;
  dos::DosFile file_;
};

}  // namespace quorv::zentrel
