// The small built-in commands: CLS, VER, CHDIR, drive change, MKDIR, RMDIR,
// ERASE and ECHO.
#include "platform/Console.h"
#include "platform/command/CommandInterpreter.h"
#include "platform/dos/ShortNames.h"

namespace quorv {
namespace {

// Keeps the words of the tail that do not start with '/', so switches such as /S are dropped;
// every caller here uses only the first operand.
std::vector<std::string> Operands(std::string_view tail) {
  std::vector<std::string> operands;
  for (std::string& word : DelimitedWords(tail))
    if (word.front() != '/') operands.push_back(std::move(word));
  return operands;
}

// True for a bare drive such as "A:": exactly two characters with the colon second.
bool IsDriveOnly(std::string_view path) {
  return path.size() == 2 && path[1] == ':';
}

}  // namespace

void CommandInterpreter::Cls() {
  console_.screen().ClearScreen(true);
}

void CommandInterpreter::Ver(Io& io) {
  io.out.WriteLine();
  io.out.WriteLine(kVersionLine);
  io.out.WriteLine();
}

void CommandInterpreter::ChangeDirectory(const CommandLine& command, Io& io) {
  const std::vector<std::string> operands = Operands(command.tail);
  if (operands.empty()) {
    io.out.WriteLine(dos_.CurrentDirectory());
    return;
  }
  const std::string& path = operands.front();
  if (IsDriveOnly(path)) {  // "CD A:" tells the current directory of that drive
    // The letter is upper-cased first, so "cd a:" asks about drive A.
    const char drive = dos::ToUpperAscii(path)[0];
    if (!dos::IsDriveLetter(drive)) {
      io.out.WriteLine("Invalid drive specification");
    } else if (!dos_.HasDisk(drive)) {
      io.out.WriteLine(std::string("Not ready reading drive ") + drive);
    } else {
      io.out.WriteLine(dos_.CurrentDirectory(drive));
    }
    return;
  }
  try {
    dos_.ChangeDirectory(path);
  } catch (const DosError& error) {
    // Name and path failures all read "Invalid directory"; any other failure gets the DOS text for
    // reading the drive named in the path.
    switch (error.number) {
      case dos::kPathNotFound:
      case dos::kFileNotFound:
      case dos::kBadFileName:
      case dos::kInvalidName:
        io.out.WriteLine("Invalid directory");
        break;
      default:
        io.out.WriteLine(Message(error, path, false));
    }
  }
}

void CommandInterpreter::ChangeDrive(char drive, Io& io) {
  try {
    dos_.SetCurrentDrive(drive);
  } catch (const DosError& error) {
    // Passing "X:" as the path makes Message name that drive rather than the current one.
    io.out.WriteLine(Message(error, std::string(1, drive) + ":", false));
  }
}

void CommandInterpreter::MakeDirectory(const CommandLine& command, Io& io) {
  const std::vector<std::string> operands = Operands(command.tail);
  if (operands.empty()) {
    io.out.WriteLine("Required parameter missing");
    return;
  }
  try {
    dos_.MakeDirectory(operands.front());
  } catch (const DosError& error) {
    // Only a drive that is not ready gets its own message; every other failure reads as a plain
    // refusal.
    io.out.WriteLine(error.number == dos::kDiskNotReady ? Message(error, operands.front(), true)
                                                        : "Unable to create directory");
  }
}

void CommandInterpreter::RemoveDirectory(const CommandLine& command, Io& io) {
  const std::vector<std::string> operands = Operands(command.tail);
  if (operands.empty()) {
    io.out.WriteLine("Required parameter missing");
    return;
  }
  try {
    dos_.RemoveDirectory(operands.front());
  } catch (const DosError& error) {
    io.out.WriteLine(error.number == dos::kDiskNotReady
                         ? Message(error, operands.front(), true)
                         : "Invalid path, not directory,\r\nor directory not empty");
  }
}

void CommandInterpreter::Erase(const CommandLine& command, Io& io) {
  const std::vector<std::string> operands = Operands(command.tail);
  if (operands.empty()) {
    io.out.WriteLine("Required parameter missing");
    return;
  }
  const std::string& pattern = operands.front();
  // Takes the last path component. With no separator, find_last_of gives npos, which wraps to 0
  // after the +1, so "A:\DIR\*.*" and "*.*" both yield "*.*". Only that exact text asks first, and
  // a No keeps every file.
  const std::string_view last = std::string_view(pattern).substr(pattern.find_last_of("\\/:") + 1);
  if (last == "*.*" &&
      !Confirm("All files in directory will be deleted!\r\nAre you sure (Y/N)?", io))
    return;
  try {
    dos_.Delete(pattern);
  } catch (const DosError& error) {
    // Delete failures are reported as writing to the drive named in the pattern.
    io.out.WriteLine(Message(error, pattern, true));
  }
}

void CommandInterpreter::Echo(const CommandLine& command, Io& io, Batch* batch) {
  // The name is compared upper-cased, so "echo." also writes an empty line and ignores the tail.
  if (dos::ToUpperAscii(command.name) == "ECHO.") {
    io.out.WriteLine();
    return;
  }
  const std::string setting = dos::ToUpperAscii(command.tail);
  // With no batch, ECHO always reports on, and ECHO ON or OFF changes nothing; the tail is matched
  // upper-cased but written as typed.
  if (setting.empty()) {
    io.out.WriteLine(!batch || batch->echo ? "ECHO is on" : "ECHO is off");
  } else if (setting == "ON" || setting == "OFF") {
    if (batch) batch->echo = setting == "ON";
  } else {
    io.out.WriteLine(command.tail);
  }
}

}  // namespace quorv
