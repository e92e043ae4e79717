#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace quorv {

// Mounts for tests that need real disks of their own: they live in a mount
// namespace of the test process's own (child processes share it), so nothing
// outside the test sees them and a test that crashes leaves none behind.
// Mounting needs root; without it `mounted()` is false and `why()` says so,
// and the test skips (GTEST_SKIP() << mount.why()).
namespace test_mounts {

// Once per process: a mount namespace of its own, whose mounts do not
// propagate back to the system's. 0, or the errno of the failure.
inline int PrivateNamespace() {
  static const int error = [] {
    if (geteuid() != 0) return EPERM;
    if (unshare(CLONE_NEWNS) != 0) return errno;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return errno;
    return 0;
  }();
  return error;
}

}  // namespace test_mounts

// A mount for the life of the object, in the test's own mount namespace;
// `why()` says what went wrong when it could not be made.
class ScopedMount {
 public:
  ScopedMount(const char* source, const std::filesystem::path& target, const char* type,
              unsigned long flags, const std::string& options, const std::string& what)
      : target_(target) {
    if (const int error = test_mounts::PrivateNamespace()) {
      why_ = "cannot " + what + " here (needs root): " + std::strerror(error);
      return;
    }
    if (mount(source, target_.c_str(), type, flags, options.empty() ? nullptr : options.c_str()) !=
        0) {
      why_ = what + " on " + target_.string() + ": " + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~ScopedMount() {
    if (mounted_) umount2(target_.c_str(), MNT_DETACH);
  }
  ScopedMount(const ScopedMount&) = delete;
  ScopedMount& operator=(const ScopedMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }

 private:
  std::filesystem::path target_;
  bool mounted_ = false;
  std::string why_;
};

// A file system of a chosen size (tmpfs) mounted on a directory (made when
// missing): a disk that is small, exactly 2 GiB or large, or a second host
// file system inside one drive. size: as mount(8) takes it ("1440k", "2g").
class TmpfsMount : public ScopedMount {
 public:
  TmpfsMount(const std::filesystem::path& directory, const std::string& size)
      : ScopedMount("quorv-test", MadeDirectory(directory), "tmpfs", 0,
                    "size=" + size + ",mode=0755", "mount a test file system") {}

 private:
  static const std::filesystem::path& MadeDirectory(const std::filesystem::path& directory) {
    std::filesystem::create_directories(directory);
    return directory;
  }
};

// A file made unusable for the life of the object: /dev/null (no program,
// no plain file) is mounted over it.
class MaskedFile : public ScopedMount {
 public:
  explicit MaskedFile(const std::filesystem::path& file)
      : ScopedMount("/dev/null", file, nullptr, MS_BIND, "", "mount over a file") {}
};

}  // namespace quorv
