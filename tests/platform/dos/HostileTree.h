#pragma once

// Hostile host trees for the virtual DOS and the programs on it: names of any
// byte, invalid UTF-8, case-only twins, 255-byte names, links that lead off the
// drive or round in circles, a named pipe, paths too deep for DOS or the host,
// and a sentinel directory beside the drive root that nothing may touch.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quorv::testing::hostile {

namespace fs = std::filesystem;

// Every byte a Linux name may hold, one per name, and the same byte inside a
// longer name: "\x01", "f\x01.txt" ... ("." alone and "/" cannot be names).
inline std::vector<std::string> ByteNames() {
  std::vector<std::string> names;
  for (int byte = 1; byte <= 255; ++byte) {
    const char c = static_cast<char>(byte);
    if (c == '/') continue;
    if (c != '.') names.emplace_back(1, c);
    names.push_back(std::string("f") + c + ".txt");
  }
  return names;
}

// Invalid UTF-8, case-only twins, 255-byte names and other odd shapes.
inline std::vector<std::string> OddNames() {
  return {"\x80",
          "\xff\xfe",
          "caf\xe9.txt",
          "\xc3\x28.doc",
          "\xed\xa0\x80.bin",
          "a.txt",
          "A.TXT",
          "A.txt",
          "Makefile",
          "MAKEFILE",
          "makefile",
          "readme",
          "README.",
          std::string(255, 'L'),
          std::string(251, 'm') + ".txt",
          std::string(250, '\xe9') + ".dat",
          "...",
          "..x",
          "  .  ",
          "x~1.txt",
          "X~1.TXT",
          "con",
          "nul.txt"};
}

// Links below a directory of the drive: which ones stay on it and where the
// others lead. `base` holds the drive root and the sentinel beside it.
struct Link {
  std::string name;
  std::string target;  // as stored; "@" stands for the sentinel's absolute path
  bool staysOnDrive;
};

inline std::vector<Link> Links() {
  return {{"out", "../../outside", false},
          {"abs", "@", false},
          {"outfile", "@/secret.txt", false},
          {"dangling", "@/created.txt", false},
          {"loopa", "loopb", false},
          {"loopb", "loopa", false},
          {"self", "self", false},
          {"root", "/", false},
          {"upup", "../..", false},
          {"up", "..", true},
          {"inside", "../names", true},
          {"infile", "../names/a.txt", true}};
}

inline void WriteFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Content of a hostile file: its name spelled as byte values, unique per name.
inline std::string ContentOf(const std::string& name) {
  std::string content = "file";
  for (char c : name) content += " " + std::to_string(static_cast<unsigned char>(c));
  return content;
}

// Everything below dir, links not followed: "F:" + content, "D", "L:" + target,
// or "P" for a pipe, keyed by the path relative to dir.
inline std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string key = entry.path().lexically_relative(dir).string();
    const fs::file_status status = entry.symlink_status();
    if (fs::is_symlink(status)) {
      found[key] = "L:" + fs::read_symlink(entry.path()).string();
    } else if (fs::is_directory(status)) {
      found[key] = "D";
    } else if (fs::is_fifo(status)) {
      found[key] = "P";
    } else {
      found[key] = "F:" + ReadFile(entry.path());
    }
  }
  return found;
}

// A host name fit for a test message: odd bytes as \xHH, long names cut.
inline std::string Shown(const std::string& name) {
  std::string text;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    text += byte >= 0x20 && byte < 0x7F ? std::string(1, c) : std::string(hex);
  }
  return text.size() <= 40 ? text : text.substr(0, 20) + "...(" + std::to_string(name.size()) + ")";
}

// What differs between two snapshots: "+path" added, "-path" gone, "~path"
// changed, each path as Shown gives it.
inline std::set<std::string> Changes(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after) {
  std::set<std::string> changes;
  for (const auto& [path, what] : before) {
    const auto now = after.find(path);
    if (now == after.end()) {
      changes.insert("-" + Shown(path));
    } else if (now->second != what) {
      changes.insert("~" + Shown(path));
    }
  }
  for (const auto& [path, what] : after)
    if (!before.contains(path)) changes.insert("+" + Shown(path));
  return changes;
}

// The host names in a directory (without "." and "..").
inline std::vector<std::string> HostNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  return names;
}

// base/outside: the sentinel that the links below point at.
inline fs::path MakeSentinel(const fs::path& base) {
  const fs::path outside = base / "outside";
  fs::create_directories(outside / "sub");
  WriteFile(outside / "secret.txt", "secret");
  WriteFile(outside / "sub" / "inner.txt", "inner");
  return outside;
}

// Below the drive root: NAMES (every hostile name), LINKS, PIPE (a named
// pipe beside a plain file) and DEEP (directories nested past what a DOS path
// can say). The sentinel comes first, beside the root.
inline void BuildTree(const fs::path& driveRoot) {
  const fs::path outside = MakeSentinel(driveRoot.parent_path());
  fs::create_directories(driveRoot / "names");
  for (const auto& list : {ByteNames(), OddNames()})
    for (const std::string& name : list) WriteFile(driveRoot / "names" / name, ContentOf(name));
  fs::create_directories(driveRoot / "links");
  for (const Link& link : Links()) {
    std::string target = link.target;
    if (target.starts_with('@')) target = outside.string() + target.substr(1);
    fs::create_symlink(target, driveRoot / "links" / link.name);
  }
  fs::create_directories(driveRoot / "pipe");
  mkfifo((driveRoot / "pipe" / "fifo").c_str(), 0600);
  WriteFile(driveRoot / "pipe" / "plain.txt", "plain");
  fs::path deep = driveRoot / "deep";
  for (int level = 0; level < 40; ++level) deep /= "level" + std::to_string(level % 10);
  fs::create_directories(deep);
}

// A chain of directories with 255-byte names, longer than the host lets a
// path be (PATH_MAX), made one level at a time from a directory descriptor.
// Returns the number of levels made.
inline int BuildOverlongChain(const fs::path& dir, int levels) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int made = 0;
  for (; fd >= 0 && made < levels; ++made) {
    const std::string name(255, static_cast<char>('a' + made % 26));
    if (mkdirat(fd, name.c_str(), 0700) != 0) break;
    const int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    close(fd);
    fd = next;
  }
  if (fd >= 0) close(fd);
  return made;
}

// Removes what BuildOverlongChain made (a plain removal cannot reach it).
inline void RemoveOverlongChain(const fs::path& dir, int levels) {
  std::vector<int> fds{open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  for (int level = 0; level < levels && fds.back() >= 0; ++level) {
    const std::string name(255, static_cast<char>('a' + level % 26));
    fds.push_back(openat(fds.back(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  }
  for (std::size_t i = fds.size(); i-- > 1;) {
    if (fds[i] >= 0) close(fds[i]);
    const std::string name(255, static_cast<char>('a' + (i - 1) % 26));
    if (fds[i - 1] >= 0) unlinkat(fds[i - 1], name.c_str(), AT_REMOVEDIR);
  }
  if (fds.front() >= 0) close(fds.front());
}

// A directory of `count` empty files, "file000000.dat" onwards, made quickly.
inline void BuildCrowd(const fs::path& dir, int count) {
  fs::create_directories(dir);
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  char name[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "file%06d.dat", i);
    const int file = openat(fd, name, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (file >= 0) close(file);
  }
  close(fd);
}

// Files in the crowd: fewer under the sanitizers, which slow every call down.
inline int CrowdSize() {
#if defined(__SANITIZE_ADDRESS__)
  return 20000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return 20000;
#endif
#endif
  return 100000;
}

}  // namespace quorv::testing::hostile
