#pragma once

#include <filesystem>
#include <vector>

#include "platform/dos/DosError.h"

namespace quorv {

// A copy that failed on its source's side: reading it, not writing the target.
class SourceError : public DosError {
 public:
  using DosError::DosError;
};

// Copies host files into one new file, in constant memory and at the speed of
// the kernel (copy_file_range, else a large buffer). The data goes to a hidden
// temporary file in the target's directory, which takes the target's name only
// when everything was written, so a copy that fails part-way (disk full) leaves
// no half file and an existing target untouched. The target gets the first
// source's permissions (writable by its owner) and modification time. An
// existing target that is read-only is refused with 75, and so is a source
// that is no plain file (a named pipe is never waited on). Failures throw
// DosError with the number of the errno: SourceError when a source could not
// be opened or read, a plain DosError for the target's side.
void CopyHostFiles(const std::vector<std::filesystem::path>& sources,
                   const std::filesystem::path& target);

inline void CopyHostFile(const std::filesystem::path& source, const std::filesystem::path& target) {
  CopyHostFiles({source}, target);
}

// True when both paths name the same existing file (also through links).
bool SameHostFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace quorv
