#pragma once

// Internal to the virtual DOS: what Find learns of each entry of a directory.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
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
  // asked: how many entries Examine will ask the system about; with none the
  // directory is not opened. namesOnly: only names and kinds count (every kind
  // is wanted). Throws DosError as the file services do.
  Examiner(const Location& directory, std::uint16_t mask, bool namesOnly, std::size_t asked);
  ~Examiner();
  Examiner(const Examiner&) = delete;
  Examiner& operator=(const Examiner&) = delete;

  // True when an entry of this kind is known by its name and kind alone.
  bool NamedByKind(unsigned char type) const {
    return namesOnly_ && (type == kDirectoryType || type == kFileType);
  }

  Examined Examine(const std::string& hostName, unsigned char type) const;

 private:
  static constexpr unsigned char kDirectoryType = 4;  // DT_DIR
  static constexpr unsigned char kFileType = 8;       // DT_REG

  // Where links may lead, found out when the first link is met.
  const std::filesystem::path& Fence() const;

  int dirFd_ = -1;
  std::uint16_t mask_;
  bool namesOnly_;
  bool storesBits_ = true;
  std::string stem_;  // the directory's host path with a trailing "/"
  std::string fenceDirectory_;  // the host directory links must stay in
  mutable std::once_flag fenceFound_;
  mutable std::filesystem::path fence_;
};

}  // namespace quorv::dos
