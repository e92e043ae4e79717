#pragma once

// Internal to the virtual DOS: what Find learns of each entry of a directory.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/Dos.h"
#include "platform/dos/DosInternals.h"

namespace quorv::dos {

// The extended attribute that keeps the hidden, system and archive bits, as
// hexadecimal text ("0x20").
inline constexpr const char* kAttributeName = "user.DOSATTRIB";
inline constexpr std::uint8_t kStoredBits = kAttrHidden | kAttrSystem | kAttrArchive;

// The bits of a user.DOSATTRIB value of the given length (as getxattr returns
// it; below 0 for none); nothing when there is no such attribute or it is not
// of that form.
std::optional<std::uint8_t> ParseStoredBits(const char* text, ssize_t length);

// What examining one entry found.
struct Examined {
  bool keep = false;      // the entry is listed
  bool examined = false;  // size and time are known
  bool link = false;      // a symbolic link
  std::uint8_t attributes = 0;
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // seconds since the epoch
};

// Examines the entries of one open directory for Find: one statx asking for
// what a listing shows (kind, permissions, size, time), and the stored
// attribute bits, read by the entry's name in the directory. Whether the
// directory's file system keeps user attributes at all is found out once; if
// it does not, only an entry that may lie on another file system (a mount
// point, a link) is asked for its bits. Examine may run on several threads at
// once.
class Examiner {
 public:
  // order: the indexes of the entries that will be examined. namesOnly: only
  // names and kinds count (every kind is wanted). Opens the directory when any
  // entry needs asking about; throws DosError as the file services do.
  Examiner(const Location& directory, std::uint16_t mask, bool namesOnly,
           const std::vector<HostEntry>& entries, const std::vector<std::uint32_t>& order);
  ~Examiner();
  Examiner(const Examiner&) = delete;
  Examiner& operator=(const Examiner&) = delete;

  // How many of them Examine asks the system about (none for a plain file or
  // directory when only names and kinds count).
  std::size_t AskedCount() const { return askedCount_; }

  Examined Examine(std::uint32_t index) const;

 private:
  bool NamedByKind(unsigned char type) const;

  int dirFd_ = -1;
  std::uint16_t mask_;
  const std::vector<HostEntry>& entries_;
  bool namesOnly_;
  std::size_t askedCount_ = 0;
  bool storesBits_ = true;
  std::string stem_;             // the directory's host path with a trailing "/"
  std::filesystem::path fence_;  // where links may lead, when any entry may be one
};

}  // namespace quorv::dos
