#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace quorv {

// A file system of a chosen size (tmpfs) mounted on a directory for the life
// of the object: a disk that is small, exactly 2 GiB or large, or a second
// host file system inside one drive. The mount lives in a mount namespace of
// the test process's own (child processes share it), so nothing outside the
// test sees it and a test that crashes leaves no mount behind. Mounting needs
// root; without it `mounted()` is false and `why()` says so, and the test
// skips (GTEST_SKIP() << mount.why()).
class TmpfsMount {
 public:
  // size: as mount(8) takes it ("1440k", "2g", "3221225472").
  TmpfsMount(const std::filesystem::path& directory, const std::string& size) : dir_(directory) {
    if (!PrivateNamespace()) {
      why_ = "cannot mount a test file system here (needs root): " + why_;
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
  // Once per process: a mount namespace of its own, whose mounts do not
  // propagate back to the system's.
  bool PrivateNamespace() {
    static int error = [] {
      if (geteuid() != 0) return EPERM;
      if (unshare(CLONE_NEWNS) != 0) return errno;
      if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return errno;
      return 0;
    }();
    if (error != 0) why_ = std::strerror(error);
    return error == 0;
  }

  std::filesystem::path dir_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace quorv
