/*
 * Builds the text of each DosError and turns host errno values into the numbered DOS error kinds.
 * The DosError constructor composes what() from ErrorDescription, the number and an optional
 * detail. ThrowErrno joins the errno table to that constructor, so a failed system call reaches
 * callers as the same single exception type with a DOS number.
 */
#include "platform/dos/DosError.h"

#include <cerrno>

namespace quorv {

namespace {

// Example: number 76 with detail "C:\WORK" gives "Path not found (76): C:\WORK"; an empty detail
// leaves off the colon and everything after it.
std::string WhatOf(int errorNumber, const std::string& detail) {
  std::string text = dos::ErrorDescription(errorNumber) + " (" + std::to_string(errorNumber) + ")";
  if (!detail.empty()) text += ": " + detail;
  return text;
}

}  // namespace

DosError::DosError(int errorNumber, const std::string& detail)
    : std::runtime_error(WhatOf(errorNumber, detail)), number(errorNumber) {}

namespace dos {

// Numbers without a case fall to the default, so 99 gives "Error 99" and the result is never
// empty.
std::string ErrorDescription(int errorNumber) {
  switch (errorNumber) {
    case kOutOfMemory:
      return "Out of memory";
    case kOutOfStringSpace:
      return "Out of string space";
    case kDeviceTimeout:
      return "Device timeout";
    case kDeviceFault:
      return "Device fault";
    case kOutOfPaper:
      return "Out of paper";
    case kBadFileNumber:
      return "Bad file name or number";
    case kFileNotFound:
      return "File not found";
    case kDeviceIoError:
      return "Device I/O error";
    case kFileAlreadyExists:
      return "File already exists";
    case kDiskFull:
      return "Disk full";
    case kInputPastEnd:
      return "Input past end of file";
    case kBadFileName:
      return "Bad file name";
    case kDeviceUnavailable:
      return "Device unavailable";
    case kPermissionDenied:
      return "Permission denied";
    case kDiskNotReady:
      return "Disk not ready";
    case kDiskMediaError:
      return "Disk-media error";
    case kRenameAcrossDisks:
      return "Rename across disks";
    case kPathFileAccess:
      return "Path/File access error";
    case kPathNotFound:
      return "Path not found";
    case kInvalidName:
      return "Invalid name";
    default:
      return "Error " + std::to_string(errorNumber);
  }
}

// The target changes only ENOENT (53 for a file, 76 for a directory) and EEXIST (58 for a file, 75
// for a directory); ENOTDIR and ELOOP give 76 either way. Any errno not listed, 0 included, ends
// up as 75.
int ErrorNumberFromErrno(int errnoValue, ErrnoTarget target) {
  const bool directory = target == ErrnoTarget::Directory;
  switch (errnoValue) {
    case ENOENT:
      return directory ? kPathNotFound : kFileNotFound;
    case ENOTDIR:
    case ELOOP:
      return kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENOTEMPTY:
    case EBUSY:
    case EINVAL:
    case EMLINK:
    case EMFILE:
    case ENFILE:
    case ENOTSUP:
      return kPathFileAccess;
    case EEXIST:
      return directory ? kPathFileAccess : kFileAlreadyExists;
    case EROFS:
    case ETXTBSY:
    case EAGAIN:
    case ENOLCK:
    case EDEADLK:
      return kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EIO:
      return kDeviceIoError;
    case ENOMEM:
      return kOutOfMemory;
    case ENAMETOOLONG:
      return kBadFileName;
    case EBADF:
      return kBadFileNumber;
    case EXDEV:
      return kRenameAcrossDisks;
    case ENXIO:
    case ENODEV:
      return kDeviceUnavailable;
    case ENOMEDIUM:
    case ESTALE:
      return kDiskNotReady;
    case EMEDIUMTYPE:
      return kDiskMediaError;
    case ETIMEDOUT:
      return kDeviceTimeout;
    default:
      return kPathFileAccess;
  }
}

// Declared [[noreturn]], so callers such as DosFile::Fail can follow it with code that assumes the
// call did not come back.
void ThrowErrno(int errnoValue, const std::string& detail, ErrnoTarget target) {
  throw DosError(ErrorNumberFromErrno(errnoValue, target), detail);
}

}  // namespace dos
}  // namespace quorv
