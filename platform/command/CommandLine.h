#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorv {

// One command line taken apart as the DOS command interpreter does it. There
// is no quoting and no other special character: a line is words and
// redirections, nothing in it can start anything but the named command.
struct CommandLine {
  std::string name;  // the command word as typed ("COPY", "C:", "\QUORV\ZR")
  // The text after the command word, redirections removed and blanks at both
  // ends dropped; built-ins split it with DOS delimiters (DelimitedWords).
  std::string tail;
  // The tail split on blanks and tabs, as a program receives its arguments.
  std::vector<std::string> arguments;

  std::optional<std::string> output;  // "> file" or ">> file"
  bool append = false;                // ">>"
  std::optional<std::string> input;   // "< file"

  // A redirection without a file name ("DIR >"): the line must not run.
  bool syntaxError = false;
};

// Splits a line. `>` creates or replaces, `>>` appends, `<` reads; each may
// stand without blanks around it ("VER>>OUT.TXT") and the last of a kind wins.
// The command word ends at a blank, a DOS delimiter (, ; =), "/" or a
// redirection; "CD\DOS" and "CD.." give the word CD.
CommandLine ParseCommandLine(std::string_view line);

// Words of a built-in's tail: separated by blanks, tabs and the DOS delimiters
// "," ";" "="; a switch ("/Y") also starts a new word.
std::vector<std::string> DelimitedWords(std::string_view tail);

// True for the delimiters that separate words in a DOS command tail.
bool IsDosDelimiter(char c);

}  // namespace quorv
