#pragma once

// Internal to the virtual DOS: one host directory seen through DOS names.

#include <filesystem>
#include <string>
#include <vector>

namespace quorv::dos {

struct HostEntry {
  std::string hostName;
  std::string dosName;
  unsigned char type = 0;  // d_type of the directory entry (DT_UNKNOWN when not known)
};

// Reads a host directory (without "." and "..") and gives every entry its DOS
// name. Failures throw DosError through the errno table (missing: 76).
std::vector<HostEntry> ReadHostDirectory(const std::filesystem::path& dir,
                                         const std::string& displayName);

// True when path equals root or lies below it (both lexically normal).
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& root);

// A host path for a message on the terminal: control characters (which a
// hostile name may hold, C1 and stray 8-bit bytes included) are shown as \xNN,
// so they cannot act on the terminal (see ShownText).
std::string ShownHostPath(const std::filesystem::path& path);

// realpath(3); empty when the path cannot be resolved.
std::filesystem::path RealPath(const std::filesystem::path& path);

}  // namespace quorv::dos
