#include "platform/command/FileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "platform/FileDescriptor.h"
#include "platform/dos/DataCopy.h"
#include "platform/dos/DosError.h"

namespace quorv {
namespace {

[[noreturn]] void Fail(int errnoValue, const std::filesystem::path& path) {
  dos::ThrowErrno(errnoValue, path.filename().string());
}

[[noreturn]] void FailReading(int errnoValue, const std::filesystem::path& path) {
  throw SourceError(dos::ErrorNumberFromErrno(errnoValue), path.filename().string());
}

// copy_file_range and sendfile fail without telling which side failed. A full
// or read-only target says so by its errno; otherwise a read of one byte of
// the source where the copy stands tells: when that fails too, it was the
// source.
[[noreturn]] void FailEitherSide(int errnoValue, int from, const std::filesystem::path& source) {
  if (errnoValue == ENOSPC || errnoValue == EDQUOT || errnoValue == EFBIG || errnoValue == EROFS)
    Fail(errnoValue, source);
  const off_t at = lseek(from, 0, SEEK_CUR);
  char byte = 0;
  ssize_t got;
  while ((got = read(from, &byte, 1)) < 0 && errno == EINTR) {
  }
  if (got < 0) FailReading(errno, source);
  if (got > 0 && at >= 0) lseek(from, at, SEEK_SET);
  Fail(errnoValue, source);
}

// Appends everything from `from` to `to`; a failure names the side it was on.
void Pump(int from, int to, const std::filesystem::path& source) {
  const std::optional<dos::DataCopyFailure> failure = dos::AppendData(from, to);
  if (!failure) return;
  switch (failure->side) {
    case dos::DataCopyFailure::Side::Reading:
      FailReading(failure->error, source);
    case dos::DataCopyFailure::Side::Writing:
      Fail(failure->error, source);
    case dos::DataCopyFailure::Side::Either:
      FailEitherSide(failure->error, from, source);
  }
}

}  // namespace

bool SameHostFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat sa {};
  struct stat sb {};
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void CopyHostFiles(const std::vector<std::filesystem::path>& sources,
                   const std::filesystem::path& target) {
  struct stat existing {};
  if (lstat(target.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) Fail(EISDIR, target);
    if ((existing.st_mode & S_IWUSR) == 0) Fail(EACCES, target);
  }

  std::string temporary = (target.parent_path() / ".quorv-copy-XXXXXX").string();
  FileDescriptor out(mkostemp(temporary.data(), O_CLOEXEC));
  if (out.get() < 0)
    dos::ThrowErrno(errno, target.filename().string(), dos::ErrnoTarget::Directory);
  try {
    struct stat first {};
    for (std::size_t i = 0; i < sources.size(); ++i) {
      // Opened without blocking, so that a named pipe cannot hang the copy;
      // anything but a plain file is refused ("Access denied").
      FileDescriptor in(open(sources[i].c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
      if (in.get() < 0) FailReading(errno, sources[i]);
      struct stat info {};
      if (fstat(in.get(), &info) != 0) FailReading(errno, sources[i]);
      if (S_ISDIR(info.st_mode)) FailReading(EISDIR, sources[i]);
      if (!S_ISREG(info.st_mode)) FailReading(EACCES, sources[i]);
      fcntl(in.get(), F_SETFL, fcntl(in.get(), F_GETFL) & ~O_NONBLOCK);
      if (i == 0) first = info;
      Pump(in.get(), out.get(), sources[i]);
    }
    if (fchmod(out.get(),
               (first.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID)) | S_IWUSR) != 0)
      Fail(errno, target);
    const timespec times[2] = {first.st_atim, first.st_mtim};
    futimens(out.get(), times);
    if (close(out.Release()) != 0) Fail(errno, target);
    if (rename(temporary.c_str(), target.c_str()) != 0) Fail(errno, target);
  } catch (...) {
    unlink(temporary.c_str());
    throw;
  }
}

}  // namespace quorv
