#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quorv::dos {
class Dos;
}

namespace quorv::kordalis {

struct Outcome {
  int status = 0;      // 0 done, 1 refused or failed
  std::string output;  // for standard output, lines ended by CR LF
  std::string errors;  // for standard error
};

// "KORDALIS C:\DOS\EDIT.COM R": toggles one attribute (A, H, R or S, either
// case) of one file and answers with the file's resulting attributes first,
// then its name. Anything else (a missing file, a directory, a letter that is
// not an attribute, an attribute the file system cannot keep) gets a message
// on standard error that never passes for an answer: its second character is
// not "H" or "-" and its third not "R" or "-".
Outcome Run(std::span<const std::string_view> arguments, dos::Dos& dos);

}  // namespace quorv::kordalis
