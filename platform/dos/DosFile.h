#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quorv::dos {

enum class OpenMode {
  Input,   // existing file, read from the start (53 when missing)
  Output,  // created or emptied (75 when the file is read-only)
  Append,  // created when missing, written at the end (75 when read-only)
  Binary,  // read and write at any position; created when missing; a
           // read-only file opens for reading only and writes fail with 75
  // As Output, but an existing plain file is replaced by a new, empty one of
  // the same name, permissions and owner where nothing else can tell.
  Replace,
};

// One open file with DOS semantics. Failures throw DosError. Move-only; the
// destructor closes quietly, Close() reports a failed final write (61 ...).
// Obtain one from Dos::Open, or from OpenHost with a host path that Dos gave.
class DosFile {
 public:
  // Opens a host path (from Dos::Resolve or Dos::TargetInDirectory); errors are
  // mapped through the errno table; displayName goes into error messages.
  static DosFile OpenHost(const std::filesystem::path& hostPath, OpenMode mode,
                          std::string displayName = {});
  // Creates a new, empty file for writing (OpenMode::Output) in a host
  // directory under a fresh hidden name, "." + stem (cut to fit) + "-XXXXXX",
  // that no entry had, so no link is ever written through; its path goes to
  // createdPath. For a result that takes its real name by a rename at the end.
  static DosFile CreateTemporary(const std::filesystem::path& directory, std::string_view stem,
                                 std::filesystem::path& createdPath, std::string displayName = {});

  DosFile() = default;
  DosFile(DosFile&& other) noexcept;
  DosFile& operator=(DosFile&& other) noexcept;
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;
  ~DosFile();

  bool IsOpen() const { return fd_ >= 0; }
  OpenMode Mode() const { return mode_; }

  // Next line without its end; a line ends at CR, LF or CR LF; the last line
  // may lack an end. 62 when nothing is left.
  std::string ReadLine();
  // Next item as a numeric INPUT reads it: leading blanks, tabs and line ends
  // skipped, the item ends at a comma, blank, tab, line end or end of file
  // (a comma or line end after it is consumed). 62 when nothing is left.
  std::string ReadItem();
  // Up to count bytes; fewer at the end of the file, "" at the end.
  std::string ReadBlock(std::size_t count);
  // True when no byte is left to read.
  bool AtEnd();
  // File length in bytes (pending writes included).
  std::uint64_t Length();
  // Position of the next read or write, and moving it (Binary files).
  std::uint64_t Position();
  void Seek(std::uint64_t offset);

  // Writes text as it is / followed by CR LF.
  void Write(std::string_view text);
  void WriteLine(std::string_view text);

  // Writes what is pending and closes; closing a closed file does nothing.
  void Close();

  // The host file descriptor (for redirecting a child's output), -1 when closed.
  int NativeHandle() const { return fd_; }

 private:
  DosFile(int fd, OpenMode mode, bool writable, std::string name);
  void FlushWrites();
  void PrepareRead();  // checks the file is open for reading; writes what is pending
  bool FillBuffer();   // false at end of file
  void DropReadBuffer();
  void Fail(int errnoValue) const;

  int fd_ = -1;
  OpenMode mode_ = OpenMode::Input;
  bool writable_ = false;
  std::string name_;
  std::string readBuffer_;
  std::size_t readPos_ = 0;
  std::string writeBuffer_;
};

// Numeric value of an item as BASIC's VAL gives it: leading blanks skipped,
// the longest numeric prefix (sign, digits, point, exponent), 0 when none.
double ItemValue(std::string_view item);

}  // namespace quorv::dos
