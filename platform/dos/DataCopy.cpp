/*
 * Copies from one descriptor to another until the source reports end of data. It tries
 * copy_file_range, then sendfile, then a read/write loop. A method is given up for the rest of
 * this call as soon as it reports the pair unsupported.
 */
#include "platform/dos/DataCopy.h"

#include <sys/sendfile.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <memory>

namespace quorv::dos {

std::optional<DataCopyFailure> AppendData(int from, int to) {
  constexpr std::size_t kBufferSize = 1 << 20;
  constexpr std::size_t kKernelChunk = 1 << 30;
  bool kernelCopy = true;
  bool sendFile = true;
  for (;;) {
    ssize_t moved = -1;
    if (kernelCopy) {
      // Null offsets use and advance each descriptor's current file position. Each call moves at
      // most 1 GiB, and the loop repeats until a call moves nothing.
      moved = copy_file_range(from, nullptr, to, nullptr, kKernelChunk, 0);
      if (moved < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                        errno == EOPNOTSUPP || errno == EBADF)) {
        kernelCopy = false;
        continue;
      }
    } else if (sendFile) {
      moved = sendfile(to, from, nullptr, kKernelChunk);
      if (moved < 0 && (errno == EINVAL || errno == ENOSYS)) {
        sendFile = false;
        continue;
      }
    } else {
      // One 1 MiB buffer per thread, allocated on first use and reused by later calls.
      static thread_local std::unique_ptr<char[]> buffer(new char[kBufferSize]);
      moved = read(from, buffer.get(), kBufferSize);
      if (moved < 0) {
        if (errno == EINTR) continue;
        return DataCopyFailure{DataCopyFailure::Side::Reading, errno};
      }
      for (ssize_t done = 0; done < moved;) {
        const ssize_t written = write(to, buffer.get() + done, static_cast<size_t>(moved - done));
        if (written < 0) {
          if (errno == EINTR) continue;
          return DataCopyFailure{DataCopyFailure::Side::Writing, errno};
        }
        done += written;
      }
    }
    // Zero moved means the source is exhausted. A source that is empty from the start returns here
    // on the first pass.
    if (moved == 0) return std::nullopt;
    // The buffered path returns its own failures, so a negative count here comes only from a
    // kernel call. Those calls do not say which side failed, hence Either.
    if (moved < 0) {
      if (errno == EINTR) continue;
      return DataCopyFailure{DataCopyFailure::Side::Either, errno};
    }
  }
}

}  // namespace quorv::dos
