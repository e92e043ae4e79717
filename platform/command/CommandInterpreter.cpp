/*
 * Parses and runs DOS-style command lines. RunShell passes a line to RunLine, which opens any "<"
 * and ">" targets, builds an Io and hands the parsed command to Execute. Execute runs built-ins
 * and CALL, and starts programs found by FindProgram: native ones through the ProcessRunner, batch
 * files through RunBatch. RunBatch feeds each substituted line back to RunLine with its Batch
 * state. An empty line and RunProgram suspend the console backend around the host process and
 * resume it afterwards, also when it throws.
 */
#include "platform/command/CommandInterpreter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/Console.h"
#include "platform/dos/DosError.h"
#include "platform/dos/ShortNames.h"
#include "platform/printer/Printer.h"

namespace quorv {

namespace {

// Deepest CALL nesting allowed: the outermost batch file is depth 0 and each CALL from a batch
// adds one, so at most 17 batch files run nested; chaining to another batch file adds no depth.
constexpr int kMaxCallDepth = 16;

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The device a redirection names, whatever directory or extension is typed.
std::string DeviceName(std::string_view target) {
  // Takes the last component after any \, / or :; e.g. "C:\TMP\NUL.TXT" gives "NUL.TXT", then
  // "NUL".
  std::string_view last = target.substr(target.find_last_of("\\/:") + 1);
  // A trailing colon with no directory names the device itself; "PRN:" would otherwise leave an
  // empty component.
  if (target.size() >= 2 && target.back() == ':' && target.find_first_of("\\/") == target.npos)
    last = target.substr(0, target.size() - 1);  // "PRN:"
  last = last.substr(0, last.find('.'));
  return dos::ToUpperAscii(last);
}

// %0-%9 become the batch parameters, %% a single %.
std::string Substitute(std::string_view line, const std::vector<std::string>& parameters) {
  // Example: with parameters {"RUN","X"}, "%1%%%5" gives "X%", because %5 is beyond the list and
  // yields nothing; a % as the last character is copied as is.
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '%' && i + 1 < line.size()) {
      const char next = line[i + 1];
      if (next == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (next >= '0' && next <= '9') {
        const auto n = static_cast<std::size_t>(next - '0');
        if (n < parameters.size()) out += parameters[n];
        ++i;
        continue;
      }
    }
    out += line[i];
  }
  return out;
}

}  // namespace

CommandInterpreter::CommandInterpreter(Console& console, dos::Dos& dos, ProcessRunner& runner)
    : console_(console), dos_(dos), runner_(runner) {}

CommandInterpreter::~CommandInterpreter() = default;

void CommandInterpreter::RunShell(std::string_view line) {
  // Cleared on every call, so ShellFailed speaks only of the latest line.
  shellFailure_.clear();
  if (TrimBlanks(line).empty()) {
    InteractiveShell();
    return;
  }
  ScreenSink screen(console_);
  // A top-level line writes both streams to the screen and has no input file; the redirect failure
  // is reset so RedirectFailure tells of this line alone.
  Io io{screen, screen, -1};
  redirectFailure_ = 0;
  RunLine(line, io, nullptr);
}

void CommandInterpreter::RunLine(std::string_view line, Io& parent, Batch* batch) {
  const CommandLine command = ParseCommandLine(line);
  if (command.syntaxError) {
    parent.err.WriteLine("Syntax error");
    return;
  }
  // Declared outside the try so the file for "< file" stays in scope, and its handle in io.input
  // stays valid, until the command has run.
  dos::DosFile inputFile;
  int input = parent.input;
  if (command.input) {
    try {
      inputFile = dos_.Open(*command.input, dos::OpenMode::Input);
      input = inputFile.NativeHandle();
    } catch (const DosError& error) {
      // A missing file and a missing directory both read "File not found"; other failures get the
      // DOS text for reading.
      parent.err.WriteLine(error.number == dos::kFileNotFound || error.number == dos::kPathNotFound
                               ? "File not found"
                               : Message(error, *command.input, false));
      return;
    }
  }
  std::unique_ptr<OutputSink> redirected;
  if (command.output) {
    try {
      redirected = OpenOutput(*command.output, command.append, command.input.has_value());
    } catch (const DosError& error) {
      parent.err.WriteLine(error.number == dos::kDiskNotReady
                               ? Message(error, *command.output, true)
                               : "File creation error");
      return;
    }
  }
  Io io{redirected ? *redirected : parent.out, parent.err, input};
  try {
    // A line with only redirections, such as "> X", opens or empties the file and runs nothing.
    if (!command.name.empty()) Execute(command, io, batch);
    if (redirected) redirected->Finish();
  } catch (const DosError& error) {
    // The empty path makes Message name the current drive and turns a device-unavailable error
    // into "Device unavailable".
    parent.err.WriteLine(Message(error, "", true));
  }
  // Only the first failed write of a RunShell line is kept, even across the many lines of a batch
  // file.
  if (redirected && redirected->WriteError() != 0 && redirectFailure_ == 0)
    redirectFailure_ = dos::ErrorNumberFromErrno(redirected->WriteError());
}

std::unique_ptr<OutputSink> CommandInterpreter::OpenOutput(const std::string& target, bool append,
                                                           bool readsInput) {
  // Devices are matched on the name alone, so "> C:\ANY\NUL.TXT" discards the output and creates
  // no file.
  const std::string device = DeviceName(target);
  if (device == "NUL") return MakeNulSink();
  if (device == "CON") return std::make_unique<ScreenSink>(console_);
  if (device == "PRN" || device == "LPT1") return std::make_unique<PrinterSink>(ThePrinter());
  // Appending opens for append. Otherwise, an install-directory file is replaced unless the
  // command also reads an input file, and any other file opens for output.
  const dos::OpenMode mode = append ? dos::OpenMode::Append
                             : !readsInput && IsInstallDirectoryFile(target)
                                 ? dos::OpenMode::Replace
                                 : dos::OpenMode::Output;
  dos::DosFile file = dos_.Open(target, mode);
  // Duplicated to a descriptor of 3 or above, clear of the standard ones, and marked close-on-exec
  // so child programs do not inherit it; the FileSink gets this copy.
  const int fd = fcntl(file.NativeHandle(), F_DUPFD_CLOEXEC, 3);
  if (fd < 0) dos::ThrowErrno(errno, target);
  if (append) lseek(fd, 0, SEEK_END);
  return std::make_unique<FileSink>(fd);
}

bool CommandInterpreter::IsInstallDirectoryFile(const std::string& target) const {
  try {
    const std::string path = dos_.Resolve(target).dosPath;
    // "C:\FILE" lies in "C:\", never in "C:" (the drive's current directory).
    const std::size_t cut = std::max<std::size_t>(path.rfind('\\'), 3);
    return dos_.IsInstallDirectory(std::string_view(path).substr(0, cut));
  } catch (const DosError&) {
    return false;  // the open that follows reports it
  }
}

Printer& CommandInterpreter::ThePrinter() {
  // A printer given through SetPrinter wins; otherwise one is made on first use from the install
  // directory's setting and kept for later lines.
  if (printer_) return *printer_;
  if (!ownPrinter_) {
    PrinterSetting setting;
    try {
      setting = PrinterSettingInForce(dos_.InstallDirectory());
    } catch (const std::invalid_argument&) {
      // A setting we cannot read means no usable printer: writes fail with 68.
    }
    ownPrinter_ = std::make_unique<Printer>(std::move(setting));
  }
  return *ownPrinter_;
}

void CommandInterpreter::Execute(const CommandLine& command, Io& io, Batch* batch) {
  const std::string name = dos::ToUpperAscii(command.name);
  if (name.size() == 2 && name[1] == ':') {
    ChangeDrive(name[0], io);
  } else if (name == "CLS") {
    Cls();
  } else if (name == "VER") {
    Ver(io);
  } else if (name == "CD" || name == "CHDIR") {
    ChangeDirectory(command, io);
  } else if (name == "MD" || name == "MKDIR") {
    MakeDirectory(command, io);
  } else if (name == "RD" || name == "RMDIR") {
    RemoveDirectory(command, io);
  } else if (name == "COPY") {
    Copy(command, io);
  } else if (name == "ERASE" || name == "DEL") {
    Erase(command, io);
  } else if (name == "ECHO" || name == "ECHO.") {
    Echo(command, io, batch);
  } else if (name == "REM") {
  } else if (name == "EXIT") {
    if (batch) batch->exit = true;
  } else if (name == "CALL") {
    // The tail is parsed as a command of its own; a batch file runs nested and returns here, and
    // anything else runs as if typed with no batch.
    const CommandLine called = ParseCommandLine(command.tail);
    const auto found = called.name.empty() ? std::nullopt : FindProgram(called.name);
    if (found && found->isBatch) {
      std::vector<std::string> parameters{called.name};
      for (std::string& word : DelimitedWords(called.tail)) parameters.push_back(std::move(word));
      RunBatch(*found, std::move(parameters), io, batch);
    } else if (!called.name.empty()) {
      Execute(called, io, nullptr);
    }
  } else if (const auto found = FindProgram(command.name)) {
    if (!found->isBatch) {
      RunChild(*found, command, io);
      return;
    }
    std::vector<std::string> parameters{command.name};
    for (std::string& word : DelimitedWords(command.tail)) parameters.push_back(std::move(word));
    if (batch) {
      // As in DOS, a batch file started from a batch file takes over from it.
      batch->chain.emplace(*found, std::move(parameters));
      batch->exit = true;
    } else {
      RunBatch(*found, std::move(parameters), io, nullptr);
    }
  } else {
    io.err.WriteLine("Bad command or file name");
  }
}

std::optional<CommandInterpreter::FoundProgram> CommandInterpreter::FindProgram(
    const std::string& word) const {
  // Splits at the last separator; e.g. "BIN\FOO" gives directory "BIN\" and file "FOO".
  const std::size_t cut = word.find_last_of("\\/:");
  const std::string directory = cut == std::string::npos ? "" : word.substr(0, cut + 1);
  const std::string file = word.substr(cut == std::string::npos ? 0 : cut + 1);
  if (file.empty() || file.find_first_of("*?") != std::string::npos) return std::nullopt;

  std::vector<std::string> names;
  const std::string upper = dos::ToUpperAscii(file);
  if (const std::size_t dot = upper.find('.'); dot != std::string::npos) {
    const std::string extension = upper.substr(dot + 1);
    if (extension != "COM" && extension != "EXE" && extension != "BAT") return std::nullopt;
    names.push_back(file);
  } else {
    // With no extension, the three are tried in this order in each directory, so FOO.COM wins over
    // a FOO.EXE beside it.
    names = {file + ".COM", file + ".EXE", file + ".BAT"};
  }
  std::vector<std::string> directories{directory};
  if (cut == std::string::npos) {
    for (const std::string& entry : searchPath_)
      directories.push_back(entry.ends_with('\\') ? entry : entry + "\\");
  }
  for (const std::string& dir : directories) {
    for (const std::string& name : names) {
      try {
        const dos::ResolvedPath found = dos_.Resolve(dir + name);
        if (found.exists && !found.isDirectory) {
          const bool isBatch = dos::ToUpperAscii(found.dosPath).ends_with(".BAT");
          return FoundProgram{found.dosPath, found.host, isBatch};
        }
      } catch (const DosError&) {
        // A missing directory or drive on the search path is passed over.
      }
    }
  }
  return std::nullopt;
}

std::filesystem::path CommandInterpreter::CurrentHostDirectory() const {
  try {
    return dos_.HostPath(dos_.CurrentDirectory());
  } catch (const DosError&) {
  }
  // When the current directory has no host path, the drive's root is used, and "/" when the drive
  // has none.
  const std::filesystem::path& root = dos_.Drives().Root(dos_.CurrentDrive());
  return root.empty() ? std::filesystem::path("/") : root;
}

ProgramLaunch CommandInterpreter::LaunchOf(const FoundProgram& program,
                                           std::vector<std::string> arguments) const {
  return ProgramLaunch{program.dosPath, program.host, std::move(arguments), CurrentHostDirectory(),
                       dos_.ChildEnvironment()};
}

void CommandInterpreter::RunChild(const FoundProgram& program, const CommandLine& command, Io& io) {
  const ProgramLaunch launch = LaunchOf(program, command.arguments);
  if (runner_.Run(launch, io.out, io.err, io.input) < 0)
    io.err.WriteLine("Cannot execute " + program.dosPath);
}

void CommandInterpreter::RunBatch(FoundProgram program, std::vector<std::string> parameters, Io& io,
                                  Batch* caller) {
  Batch batch;
  batch.parameters = std::move(parameters);
  if (caller) {
    batch.echo = caller->echo;
    batch.depth = caller->depth + 1;
  }
  // Checked before the file is read, so a CALL nested too deeply runs none of its lines.
  if (batch.depth > kMaxCallDepth) {
    io.err.WriteLine("Batch files nested too deeply");
    return;
  }
  // Each pass runs one batch file; a chain to another file replaces the program and parameters and
  // loops, keeping echo and depth.
  for (;;) {
    std::vector<std::string> lines;
    // The whole file is read before any line runs, so a line that changes the file does not alter
    // the lines that follow.
    try {
      dos::DosFile file =
          dos::DosFile::OpenHost(program.host, dos::OpenMode::Input, program.dosPath);
      while (!file.AtEnd()) {
        std::string line = file.ReadLine();
        // Code 26 marks the end of the text.
        if (const std::size_t eof = line.find('\x1a'); eof != std::string::npos) {
          line.resize(eof);
          lines.push_back(std::move(line));
          break;
        }
        lines.push_back(std::move(line));
      }
    } catch (const DosError&) {
      io.err.WriteLine("Batch file missing");
      return;
    }
    for (const std::string& raw : lines) {
      std::string_view text = TrimBlanks(raw);
      bool quiet = false;
      if (!text.empty() && text.front() == '@') {
        quiet = true;
        text = TrimBlanks(text.substr(1));
      }
      if (text.empty() || text.front() == ':') continue;  // a blank line or a label
      const std::string line = Substitute(text, batch.parameters);
      // Echo writes an empty line, then the line after the current directory and ">", as a prompt
      // would show it.
      if (batch.echo && !quiet) {
        io.out.WriteLine();
        io.out.WriteLine(dos_.CurrentDirectory() + ">" + line);
      }
      RunLine(line, io, &batch);
      // EXIT, or a chain to another batch file, skips the remaining lines.
      if (batch.exit) break;
    }
    if (!batch.chain) return;
    program = std::move(batch.chain->first);
    batch.parameters = std::move(batch.chain->second);
    batch.chain.reset();
    batch.exit = false;
  }
}

void CommandInterpreter::InteractiveShell() {
  const std::filesystem::path directory = CurrentHostDirectory();
  const auto environment = dos_.ChildEnvironment();
  console_.Present();  // what the page says before the prompt stays on the terminal
  // Resume runs on both the normal and the throwing path, so the console is always taken back.
  console_.backend().Suspend();
  try {
    shellFailure_ = runner_.RunInteractiveShell(directory, environment);
  } catch (...) {
    console_.backend().Resume();
    throw;
  }
  console_.backend().Resume();
  if (shellFailure_.empty()) return;
  ScreenSink screen(console_);
  screen.WriteLine("Cannot start a shell:");
  for (const std::string& line : shellFailure_) screen.WriteLine("  " + line);
}

void CommandInterpreter::RunProgram(std::string_view path) {
  const dos::ResolvedPath found = dos_.Resolve(path);
  if (!found.exists || found.isDirectory) throw DosError(dos::kFileNotFound, std::string(path));
  const ProgramLaunch launch = LaunchOf(FoundProgram{found.dosPath, found.host, false}, {});
  // The terminal keeps what the page shows now, not an older screen.
  console_.Present();
  console_.backend().Suspend();
  int failure = 0;
  try {
    // The runner's result is handed to ThrowErrno with the DOS path once the backend has resumed.
    failure = runner_.Replace(launch);
  } catch (...) {
    console_.backend().Resume();
    throw;
  }
  console_.backend().Resume();
  dos::ThrowErrno(failure, found.dosPath);
}

std::string CommandInterpreter::Message(const DosError& error, std::string_view path,
                                        bool writing) const {
  char drive = dos_.CurrentDrive();
  // A drive letter in the path picks that drive; e.g. "a:\x" while writing gives " writing drive
  // A".
  if (path.size() >= 2 && path[1] == ':') drive = dos::ToUpperAscii(path.substr(0, 1))[0];
  const std::string on = std::string(writing ? " writing" : " reading") + " drive " + drive;
  switch (error.number) {
    case dos::kFileNotFound:
      return "File not found";
    case dos::kPathNotFound:
      return "Path not found";
    case dos::kPathFileAccess:
      return "Access denied";
    case dos::kDiskFull:
      return "Insufficient disk space";
    case dos::kPermissionDenied:
      return "Write protect error" + on;
    case dos::kDiskNotReady:
      return "Not ready" + on;
    case dos::kDeviceUnavailable:
      return path.empty() ? "Device unavailable" : "Invalid drive specification";
    case dos::kBadFileName:
    case dos::kInvalidName:
    case dos::kBadFileNumber:
      return "Invalid filename or file not found";
    case dos::kDeviceIoError:
    case dos::kDiskMediaError:
      return "General failure" + on;
    default:
      return dos::ErrorDescription(error.number);
  }
}

bool CommandInterpreter::Confirm(std::string_view question, Io& io) {
  // The question goes to err, the screen, even when output is redirected, and Present shows it
  // before waiting.
  io.err.Write(question);
  console_.Present();
  for (;;) {
    // Keys other than Y or N are ignored, an empty read waits for input before trying again, and
    // the accepted answer is echoed.
    const std::string key = console_.ReadKey();
    if (key.size() == 1 && (key[0] == 'Y' || key[0] == 'y' || key[0] == 'N' || key[0] == 'n')) {
      io.err.WriteLine(key);
      return key[0] == 'Y' || key[0] == 'y';
    }
    if (key.empty()) console_.WaitForInput();
  }
}

}  // namespace quorv
