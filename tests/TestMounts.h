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

// A file system of a chosen size (tmpfs) mounted on a directory for the life
// of the object: a disk that is small, exactly 2 GiB or large, or a second
// host file system inside one drive.
class TmpfsMount {
 public:
  // size: as mount(8) takes it ("1440k", "2g", "3221225472").
  TmpfsMount(const std::filesystem::path& directory, const std::string& size) : dir_(directory) {
    if (const int error = test_mounts::PrivateNamespace()) {
      why_ =
          std::string("cannot mount a test file system here (needs root): ") + std::strerror(error);
      return;
    }
    std::filesystem::create_directories(dir_);
    const std::string options = "size=" + size + ",mode=0755";
    if (mount("quorv-test", dir_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      why_ = "mount tmpfs on " + dir_.string() + ": " + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~TmpfsMount() {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }

 private:
  std::filesystem::path dir_;
  bool mounted_ = false;
  std::string why_;
};

// A file made unusable for the life of the object: /dev/null (no program,
// no plain file) is mounted over it, in the test's own mount namespace.
class MaskedFile {
 public:
  explicit MaskedFile(const std::filesystem::path& file) : file_(file) {
    if (const int error = test_mounts::PrivateNamespace()) {
      why_ = std::string("cannot mount over a file here (needs root): ") + std::strerror(error);
      return;
    }
    if (mount("/dev/null", file_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      why_ = "mount over " + file_.string() + ": " + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~MaskedFile() {
    if (mounted_) umount2(file_.c_str(), MNT_DETACH);
  }
  MaskedFile(const MaskedFile&) = delete;
  MaskedFile& operator=(const MaskedFile&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }

 private:
  std::filesystem::path file_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace quorv
