#pragma once

#include <cstddef>
#include <string>
#include <utility>

// Fault injection for tests: the executable that links this library defines
// the file-system calls itself, so every call from our code and from the C++
// library passes through here first. Only an armed rule acts; disarmed, each
// call goes straight to the real function.
namespace quorv::faults {

// The calls a rule can hit.
enum class Call {
  Open,       // open, and the temporary file of a copy (mkostemp)
  Read,       // read; copy_file_range and sendfile on their source
  Write,      // write; copy_file_range and sendfile on their target
  Rename,     // rename and renameat2, on either path
  Unlink,     // unlink
  MakeDir,    // mkdir
  RemoveDir,  // rmdir
  OpenDir,    // opendir
  ReadDir,    // readdir
};

// In place of an errno: the file or directory the rule names is removed for
// real just before the call goes through, so that the call meets a real ENOENT.
inline constexpr int kVanish = -1;

struct Rule {
  Call call = Call::Open;
  // Part of the host path the call works on (for Read and Write: the path of
  // the descriptor). With kVanish, the path up to the end of this part is what
  // vanishes.
  std::string path;
  int error = 0;  // errno to fail with, or kVanish
  int after = 0;  // matching calls that go through before it fires
  // Read and Write: bytes that go through before it fires (instead of
  // `after`); a call that would pass the mark is cut short at it, as a disk
  // that fills up mid-write.
  std::size_t afterBytes = 0;
  int times = 1;  // how often it fires; 0 for every matching call
};

// Arms one rule (replacing any other) and resets the fire count.
void Arm(Rule rule);
void Disarm();
// How often the armed (or last armed) rule fired.
int Fired();

// Arms a rule for the life of the object.
class Armed {
 public:
  explicit Armed(Rule rule) { Arm(std::move(rule)); }
  ~Armed() { Disarm(); }
  Armed(const Armed&) = delete;
  Armed& operator=(const Armed&) = delete;
};

}  // namespace quorv::faults
