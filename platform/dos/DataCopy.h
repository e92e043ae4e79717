#pragma once

#include <optional>

namespace quorv::dos {

// Where appending one file's data to another failed, and the errno.
struct DataCopyFailure {
  enum class Side {
    Reading,
    Writing,
    Either,  // the kernel copied and does not say which side failed
  };
  Side side;
  int error;
};

// Appends everything from `from` to `to`, in constant memory and at the speed
// of the kernel: copy_file_range, else sendfile, else a 1 MiB buffer.
// Interrupted calls are retried; nothing, or where it failed.
std::optional<DataCopyFailure> AppendData(int from, int to);

}  // namespace quorv::dos
