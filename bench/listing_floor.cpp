// listing-floor: what any lister of a directory has to pay on this machine,
// the floor the pane listing is measured against.
//
//   listing-floor DIR [RUNS]
//
// Prints, as medians over RUNS rounds (default 5) in milliseconds:
//   names      reading every name of DIR (readdir)
//   stat1      fstatat of every entry on one thread
//   stat2      the same split over two threads
//   xattr1     reading one extended attribute of every entry by its name
//              relative to the directory (getxattrat where the kernel has it,
//              else by full path), one thread
//   xattr2     the same split over two threads
// and "floor" = names + stat2, the least a listing of sizes and dates costs.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  DIR* stream = opendir(dir.c_str());
  if (!stream) {
    std::perror(dir.c_str());
    std::exit(1);
  }
  while (const dirent* entry = readdir(stream)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(stream);
  return names;
}

#ifndef SYS_getxattrat
#define SYS_getxattrat 464
#endif
struct XattrArgs {
  std::uint64_t value;
  std::uint32_t size;
  std::uint32_t flags;
};

// Runs work(first, last) over the entries on the given number of threads.
template <typename Work>
void Split(std::size_t count, int threads, Work work) {
  std::vector<std::thread> helpers;
  const std::size_t share =
      (count + static_cast<std::size_t>(threads) - 1) / static_cast<std::size_t>(threads);
  for (int t = 1; t < threads; ++t) {
    const std::size_t first = std::min(count, share * static_cast<std::size_t>(t));
    helpers.emplace_back(work, first, std::min(count, first + share));
  }
  work(0, std::min(count, share));
  for (std::thread& helper : helpers) helper.join();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: listing-floor DIR [RUNS]\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) {
    std::perror(dir.c_str());
    return 1;
  }
  std::vector<std::string> names = Names(dir);  // warms the caches
  std::vector<double> namesMs, stat1, stat2, xattr1, xattr2;
  auto stats = [&](std::size_t first, std::size_t last) {
    struct stat status {};
    for (std::size_t i = first; i < last; ++i)
      fstatat(dirFd, names[i].c_str(), &status, AT_SYMLINK_NOFOLLOW);
  };
  bool haveAt = true;
  {
    char value[64];
    XattrArgs args{reinterpret_cast<std::uintptr_t>(value), sizeof value, 0};
    if (syscall(SYS_getxattrat, dirFd, ".", 0, "user.DOSATTRIB", &args, sizeof args) < 0 &&
        errno == ENOSYS)
      haveAt = false;
  }
  auto xattrs = [&](std::size_t first, std::size_t last) {
    char value[64];
    std::string path = dir + "/";
    const std::size_t stem = path.size();
    for (std::size_t i = first; i < last; ++i) {
      if (haveAt) {
        XattrArgs args{reinterpret_cast<std::uintptr_t>(value), sizeof value, 0};
        syscall(SYS_getxattrat, dirFd, names[i].c_str(), 0, "user.DOSATTRIB", &args, sizeof args);
      } else {
        path.resize(stem);
        path += names[i];
        getxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value);
      }
    }
  };
  for (int r = 0; r < runs; ++r) {
    Clock::time_point start = Clock::now();
    names = Names(dir);
    namesMs.push_back(Since(start));
    start = Clock::now();
    Split(names.size(), 1, stats);
    stat1.push_back(Since(start));
    start = Clock::now();
    Split(names.size(), 2, stats);
    stat2.push_back(Since(start));
    start = Clock::now();
    Split(names.size(), 1, xattrs);
    xattr1.push_back(Since(start));
    start = Clock::now();
    Split(names.size(), 2, xattrs);
    xattr2.push_back(Since(start));
  }
  close(dirFd);
  const double floor = Median(namesMs) + Median(stat2);
  std::printf(
      "entries %zu\nnames %.2f\nstat1 %.2f\nstat2 %.2f\nxattr1 %.2f\nxattr2 %.2f\n"
      "floor %.2f\n",
      names.size(), Median(namesMs), Median(stat1), Median(stat2), Median(xattr1), Median(xattr2),
      floor);
  return 0;
}
