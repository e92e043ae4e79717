#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorv {

// Where the print jobs for PRN go. The setting is one line of text:
//   file:/some/path        append every job to that file; "~", "$HOME" or
//                          "${HOME}" in front stands for the home directory,
//                          as in the drive settings
//   command:lp -d office   start that program for every job and feed the job to
//                          its standard input; the words are split on blanks and
//                          the program is started directly, never through a shell
//   none                   no printer attached: printing fails with error 68
// It is read from the environment variable QUORV_PRINTER, or else from the first
// line of $XDG_CONFIG_HOME/quorv/printer.conf that is neither blank nor a
// "#" comment. Without either, jobs are appended to PRINTER.TXT in the install
// directory, so printing works out of the box.
struct PrinterSetting {
  enum class Kind { File, Command, None };
  Kind kind = Kind::None;
  std::filesystem::path file;        // Kind::File
  std::vector<std::string> command;  // Kind::Command: program, then its arguments

  friend bool operator==(const PrinterSetting&, const PrinterSetting&) = default;
};

// Parses one setting line (surrounding blanks ignored). Throws
// std::invalid_argument for anything else, naming the text, and for a file in
// the home directory when HOME is not set.
PrinterSetting ParsePrinterSetting(std::string_view text);

// The setting in force: QUORV_PRINTER, then printer.conf, then the default file
// `installDirectory`/PRINTER.TXT. A malformed setting throws std::invalid_argument.
PrinterSetting PrinterSettingInForce(const std::filesystem::path& installDirectory);

}  // namespace quorv
