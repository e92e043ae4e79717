/*
 * Wraps a host file descriptor as a DOS file with its own buffering, and parses numeric items.
 * OpenHost and CreateTemporary build the objects. Reads refill a 64 KiB read buffer through
 * FillBuffer, and writes gather in a write buffer that is flushed at 64 KiB and before reads,
 * Length, Seek and Close. The two buffers never hold data at once: Write first seeks back over
 * unread read-ahead, and every read first flushes pending writes. This keeps the descriptor offset
 * consistent with Position. ItemValue turns the text that ReadItem returns into a number.
 */
#include "platform/dos/DosFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/dos/DosError.h"

namespace quorv::dos {

namespace {

// This is the size of each read-ahead, the level at which writes are flushed, and the remainder
// above which ReadBlock reads straight into its result.
constexpr std::size_t kBufferSize = 64 * 1024;

// A blank or tab ends an item just as a comma does, so "A B" reads as two items.
bool IsItemEnd(int c) {
  return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A new, empty file put in the place of an existing plain one, or -1 where
// that could differ from emptying it in place: a link or a file with another
// name, extended attributes (the stored DOS bits among them), another owner,
// a file its owner may not write, or a directory that allows no new file.
// Emptying in place frees blocks the file system has already allocated (ext4
// allocates them when a file emptied that way is closed), and freeing them
// waits for the journal: a millisecond or more, where the new file costs a
// tenth of that. What the old file held is gone either way.
int ReplacingFile(const std::filesystem::path& hostPath) {
  // lstat is used so that a symbolic link is seen as a link and refused, not followed.
  struct stat old {};
  // With a null buffer, llistxattr returns the size of the name list; anything but 0, including -1
  // on failure, sends the caller back to emptying in place.
  if (lstat(hostPath.c_str(), &old) != 0 || !S_ISREG(old.st_mode) || old.st_nlink != 1 ||
      old.st_uid != geteuid() || (old.st_mode & S_IWUSR) == 0 ||
      llistxattr(hostPath.c_str(), nullptr, 0) != 0) {
    return -1;
  }
  // The temporary name is in the same directory so that the rename below stays within one file
  // system and replaces the entry in one step.
  std::string temporary = (hostPath.parent_path() / ".quorv-out-XXXXXX").string();
  // mkostemp rewrites the XXXXXX inside the string's own buffer, which is why temporary is used
  // for the rename and the unlink afterwards.
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat created {};
  // The permission bits, setuid and sticky included, are copied, and the group is changed only
  // when the new file got a different one. Any failure removes the temporary and returns -1, which
  // leaves the old file untouched.
  if (fchmod(fd, old.st_mode & 07777) != 0 || fstat(fd, &created) != 0 ||
      (created.st_gid != old.st_gid && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) ||
      rename(temporary.c_str(), hostPath.c_str()) != 0) {
    unlink(temporary.c_str());
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

DosFile DosFile::OpenHost(const std::filesystem::path& hostPath, OpenMode mode,
                          std::string displayName) {
  // The display name defaults to the host path and appears in every error this file throws.
  if (displayName.empty()) displayName = hostPath.string();
  if (mode == OpenMode::Replace) {
    // When the swap is refused, Replace becomes Output and so truncates in place with O_TRUNC.
    // Either way the file reports mode Output.
    if (const int fd = ReplacingFile(hostPath); fd >= 0)
      return DosFile(fd, OpenMode::Output, true, std::move(displayName));
    mode = OpenMode::Output;
  }
  // O_NONBLOCK keeps open on a named pipe from waiting for the other end.
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (mode) {
    case OpenMode::Input:
      flags |= O_RDONLY;
      break;
    case OpenMode::Output:
    case OpenMode::Replace:
      flags |= O_WRONLY | O_CREAT | O_TRUNC;
      break;
    case OpenMode::Append:
      flags |= O_WRONLY | O_CREAT | O_APPEND;
      break;
    case OpenMode::Binary:
      // Binary opens for both reading and writing, creates a missing file and keeps the existing
      // contents.
      flags |= O_RDWR | O_CREAT;
      break;
  }
  struct stat status {};
  // stat follows links. A directory fails with 75 and any other non-plain entry with 68, before
  // open could create or block on it.
  const bool existed = stat(hostPath.c_str(), &status) == 0;
  if (existed && !S_ISREG(status.st_mode)) {
    throw DosError(S_ISDIR(status.st_mode) ? kPathFileAccess : kDeviceUnavailable,
                   displayName + " is not a plain file");
  }
  bool writable = mode != OpenMode::Input;
  // An existing Binary file without the owner's write bit is opened read-only. With writable
  // false, a later Write fails with 75, not the open.
  if (mode == OpenMode::Binary && existed && (status.st_mode & S_IWUSR) == 0) {
    flags = (flags & ~O_RDWR) | O_RDONLY;
    writable = false;
  }
  int fd = open(hostPath.c_str(), flags, 0666);
  // A permission or read-only file system refusal is retried read-only, but only for Binary on a
  // file that already existed.
  if (fd < 0 && mode == OpenMode::Binary && (errno == EACCES || errno == EROFS) && existed) {
    fd = open(hostPath.c_str(), O_CLOEXEC | O_NONBLOCK | O_RDONLY);
    writable = false;
  }
  if (fd < 0) ThrowErrno(errno, displayName);
  // Opened without blocking so that a named pipe cannot hang us; refuse anything
  // but a plain file, then read and write normally.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    throw DosError(kDeviceUnavailable, displayName + " is not a plain file");
  }
  // Once the descriptor is known to be a plain file, blocking mode is restored for the reads and
  // writes that follow.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return DosFile(fd, mode, writable, std::move(displayName));
}

DosFile DosFile::CreateTemporary(const std::filesystem::path& directory, std::string_view stem,
                                 std::filesystem::path& createdPath, std::string displayName) {
  // The stem is cut so that the name stays within the host's 255 bytes.
  constexpr std::size_t kLongestStem = 255 - 8;
  // Example: a stem is cut to 247 bytes, and with the leading dot and "-XXXXXX" the name is at
  // most 255 bytes.
  std::string name =
      (directory / ("." + std::string(stem.substr(0, kLongestStem)) + "-XXXXXX")).string();
  if (displayName.empty()) displayName = name;
  // mkostemp creates with O_EXCL: an existing entry, a link included, is never opened.
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, displayName, ErrnoTarget::Directory);
  // The permissions a file created by open(2) would get, not mkostemp's 0600.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  // createdPath is set only once creation has succeeded; the caller uses it to find the file
  // again.
  createdPath = name;
  return DosFile(fd, OpenMode::Output, true, std::move(displayName));
}

DosFile::DosFile(int fd, OpenMode mode, bool writable, std::string name)
    : fd_(fd), mode_(mode), writable_(writable), name_(std::move(name)) {}

DosFile::DosFile(DosFile&& other) noexcept {
  *this = std::move(other);
}

// Errors from closing the old descriptor are swallowed because the operator is noexcept. other is
// left with fd -1 and empty buffers, so its destructor does nothing.
DosFile& DosFile::operator=(DosFile&& other) noexcept {
  if (this != &other) {
    try {
      Close();
    } catch (const DosError&) {
    }
    fd_ = std::exchange(other.fd_, -1);
    mode_ = other.mode_;
    writable_ = other.writable_;
    name_ = std::move(other.name_);
    readBuffer_ = std::move(other.readBuffer_);
    readPos_ = std::exchange(other.readPos_, 0);
    writeBuffer_ = std::move(other.writeBuffer_);
    other.readBuffer_.clear();
    other.writeBuffer_.clear();
  }
  return *this;
}

// Errors from the last flush or close are discarded here; only an explicit Close reports them.
DosFile::~DosFile() {
  try {
    Close();
  } catch (const DosError&) {
  }
}

void DosFile::Fail(int errnoValue) const {
  ThrowErrno(errnoValue, name_);
}

// write may take only part of the buffer, so the loop continues from done, and EINTR retries. On
// any other error the buffer is cleared before throwing, so a later Close does not write the same
// bytes again.
void DosFile::FlushWrites() {
  std::size_t done = 0;
  while (done < writeBuffer_.size()) {
    const ssize_t written = ::write(fd_, writeBuffer_.data() + done, writeBuffer_.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      writeBuffer_.clear();
      Fail(error);
    }
    done += static_cast<std::size_t>(written);
  }
  writeBuffer_.clear();
}

// Read-ahead has moved the descriptor past what the caller consumed, and seeking back by the
// unread count restores the logical position. Example: 100 bytes buffered with readPos_ 30 seeks
// back 70.
void DosFile::DropReadBuffer() {
  const std::size_t unread = readBuffer_.size() - readPos_;
  if (unread > 0) lseek(fd_, -static_cast<off_t>(unread), SEEK_CUR);
  readBuffer_.clear();
  readPos_ = 0;
}

// Output and Append files refuse reads with 52. Binary flushes pending writes first, so a read
// sees them and starts at the right offset.
void DosFile::PrepareRead() {
  if (fd_ < 0) throw DosError(kBadFileNumber, name_ + " is not open");
  if (mode_ == OpenMode::Output || mode_ == OpenMode::Append) {
    throw DosError(kBadFileNumber, name_ + " is open for writing");
  }
  FlushWrites();
}

// Refills only when every buffered byte is consumed, and returns false at end of file. The buffer
// is resized to the bytes actually read, which Position relies on.
bool DosFile::FillBuffer() {
  if (readPos_ < readBuffer_.size()) return true;
  PrepareRead();
  readBuffer_.resize(kBufferSize);
  readPos_ = 0;
  for (;;) {
    const ssize_t got = ::read(fd_, readBuffer_.data(), readBuffer_.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      readBuffer_.clear();
      Fail(error);
    }
    readBuffer_.resize(static_cast<std::size_t>(got));
    return got > 0;
  }
}

bool DosFile::AtEnd() {
  return !FillBuffer();
}

// A line ends at CR, LF or CR LF, and the ending is dropped. A last line without an ending is
// still returned, and only a read at end of file throws 62. Example: "A\r\nB" reads as "A", then
// "B".
std::string DosFile::ReadLine() {
  if (!FillBuffer()) throw DosError(kInputPastEnd, name_);
  std::string line;
  for (;;) {
    const std::size_t end = readBuffer_.find_first_of("\r\n", readPos_);
    if (end == std::string::npos) {
      line.append(readBuffer_, readPos_);
      readPos_ = readBuffer_.size();
      if (!FillBuffer()) return line;
      continue;
    }
    line.append(readBuffer_, readPos_, end - readPos_);
    const char ender = readBuffer_[end];
    readPos_ = end + 1;
    // A CR that is the last byte of a buffer makes FillBuffer refill, which resets readPos_ to 0,
    // so the LF check still indexes valid data.
    if (ender == '\r' && FillBuffer() && readBuffer_[readPos_] == '\n') ++readPos_;
    return line;
  }
}

// Skips leading blanks and line ends, takes text up to a separator, then consumes trailing blanks
// and at most one comma or line end. Example: "12 , 34\r\n" gives "12", then "34". ",," gives an
// empty item.
std::string DosFile::ReadItem() {
  while (FillBuffer() &&
         std::string_view(" \t\r\n").find(readBuffer_[readPos_]) != std::string_view::npos) {
    ++readPos_;
  }
  if (!FillBuffer()) throw DosError(kInputPastEnd, name_);
  std::string item;
  while (FillBuffer() && !IsItemEnd(static_cast<unsigned char>(readBuffer_[readPos_]))) {
    item += readBuffer_[readPos_++];
  }
  // The separator after the item: blanks, then one comma or one line end.
  while (FillBuffer() && (readBuffer_[readPos_] == ' ' || readBuffer_[readPos_] == '\t'))
    ++readPos_;
  if (FillBuffer()) {
    const char next = readBuffer_[readPos_];
    if (next == ',' || next == '\n') {
      ++readPos_;
    } else if (next == '\r') {
      ++readPos_;
      if (FillBuffer() && readBuffer_[readPos_] == '\n') ++readPos_;
    }
  }
  return item;
}

std::string DosFile::ReadBlock(std::size_t count) {
  std::string block;
  if (readPos_ < readBuffer_.size()) {
    const std::size_t take = std::min(count, readBuffer_.size() - readPos_);
    block.append(readBuffer_, readPos_, take);
    readPos_ += take;
  }
  // Example: count 200000 with 1000 bytes buffered leaves 199000 bytes, at least kBufferSize, so
  // the rest bypasses the buffer. At that point the buffer is fully drained, so the descriptor
  // offset matches the logical position.
  if (count - block.size() < kBufferSize) {
    while (block.size() < count && FillBuffer()) {
      const std::size_t take = std::min(count - block.size(), readBuffer_.size() - readPos_);
      block.append(readBuffer_, readPos_, take);
      readPos_ += take;
    }
    return block;
  }
  // Much is left: read it straight into the block, in as few reads as the
  // system allows, instead of through the buffer.
  PrepareRead();
  std::size_t have = block.size();
  block.resize(count);
  while (have < count) {
    const ssize_t got = ::read(fd_, block.data() + have, count - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail(errno);
    // A short result is returned only at end of file.
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  block.resize(have);
  return block;
}

// Pending writes are flushed first so that the host size counts them.
std::uint64_t DosFile::Length() {
  if (fd_ < 0) throw DosError(kBadFileNumber, name_ + " is not open");
  FlushWrites();
  struct stat status {};
  if (fstat(fd_, &status) != 0) Fail(errno);
  return static_cast<std::uint64_t>(status.st_size);
}

std::uint64_t DosFile::Position() {
  if (fd_ < 0) throw DosError(kBadFileNumber, name_ + " is not open");
  const off_t at = lseek(fd_, 0, SEEK_CUR);
  if (at < 0) Fail(errno);
  // The logical position is the descriptor offset minus the unread read-ahead plus the unflushed
  // writes. Example: offset 65536, 65536 bytes buffered and readPos_ 100 gives 100.
  return static_cast<std::uint64_t>(at) - (readBuffer_.size() - readPos_) + writeBuffer_.size();
}

void DosFile::Seek(std::uint64_t offset) {
  if (fd_ < 0) throw DosError(kBadFileNumber, name_ + " is not open");
  FlushWrites();
  // The read-ahead is dropped without seeking back, because the absolute seek that follows sets
  // the offset anyway.
  readBuffer_.clear();
  readPos_ = 0;
  if (lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) Fail(errno);
}

void DosFile::Write(std::string_view text) {
  if (fd_ < 0) throw DosError(kBadFileNumber, name_ + " is not open");
  if (mode_ == OpenMode::Input) throw DosError(kBadFileNumber, name_ + " is open for reading");
  // A Binary file that had to open read-only fails here with 75, where the wrong mode gives 52.
  if (!writable_) throw DosError(kPathFileAccess, name_ + " is read-only");
  if (!readBuffer_.empty()) DropReadBuffer();
  writeBuffer_.append(text);
  if (writeBuffer_.size() >= kBufferSize) FlushWrites();
}

// Lines are written with the DOS CR LF ending.
void DosFile::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

// Closing an already closed file does nothing. If the flush fails, the descriptor is still closed
// and fd_ cleared before rethrowing, so it is never closed twice. EINTR from close is not
// reported.
void DosFile::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  try {
    FlushWrites();
  } catch (const DosError&) {
    fd_ = -1;
    close(fd);
    throw;
  }
  fd_ = -1;
  readBuffer_.clear();
  readPos_ = 0;
  if (close(fd) != 0 && errno != EINTR) Fail(errno);
}

// Reads the leading number of an item: optional sign, digits, fraction, and an exponent marked E
// or D. Trailing text is ignored, and 0 is returned when no digit comes first. Example: "
// -1.5D2x" becomes "-1.5E2", which is -150.
double ItemValue(std::string_view item) {
  std::size_t i = item.find_first_not_of(" \t");
  if (i == std::string_view::npos) return 0;
  const std::size_t start = i;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < item.size() && item[i] >= '0' && item[i] <= '9') ++i;
    return i > from;
  };
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
  bool any = digits();
  if (i < item.size() && item[i] == '.') {
    ++i;
    any = digits() || any;
  }
  if (!any) return 0;
  std::size_t end = i;
  if (i < item.size() && (item[i] == 'E' || item[i] == 'e' || item[i] == 'D' || item[i] == 'd')) {
    ++i;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
    // The exponent counts only when digits follow it, so "2E" and "2E+" both give 2.
    if (digits()) end = i;
  }
  std::string number(item.substr(start, end - start));
  for (char& c : number) {
    // strtod knows only E as the exponent mark, so D is rewritten to E.
    if (c == 'D' || c == 'd') c = 'E';
  }
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace quorv::dos
