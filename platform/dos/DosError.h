#pragma once

#include <stdexcept>
#include <string>

namespace quorv {

// A failed file, directory, drive or device operation, carrying its numbered
// DOS error kind. Every layer throws this one type; the programs' handler in
// force receives `number`.
class DosError : public std::runtime_error {
 public:
  explicit DosError(int errorNumber, const std::string& detail = {});
  int number;
};

namespace dos {

// The numbered error kinds.
inline constexpr int kOutOfMemory = 7;
inline constexpr int kOutOfStringSpace = 14;  // a listing too large to hold
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kBadFileNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kFileAlreadyExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;  // write-protected disk
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMediaError = 72;
inline constexpr int kRenameAcrossDisks = 74;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
inline constexpr int kInvalidName = 81;

// Short English description of an error number ("Path not found"), for
// messages outside the programs' own error boxes; "Error N" for unknown ones.
std::string ErrorDescription(int errorNumber);

// What a failed system call was working on: ENOENT means a missing file for
// a file and a missing path for a directory (53 versus 76).
enum class ErrnoTarget { File, Directory };

// The one errno -> DOS error number table used by every file service.
int ErrorNumberFromErrno(int errnoValue, ErrnoTarget target = ErrnoTarget::File);

// Throws DosError for errnoValue; detail (usually the DOS path) goes into what().
[[noreturn]] void ThrowErrno(int errnoValue, const std::string& detail,
                             ErrnoTarget target = ErrnoTarget::File);

using quorv::DosError;

}  // namespace dos
}  // namespace quorv
