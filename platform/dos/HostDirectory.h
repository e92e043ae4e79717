#pragma once

// Internal to the virtual DOS: one host directory seen through DOS names.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quorv::dos {

struct HostEntry {
  std::string hostName;
  std::string dosName;
  unsigned char type = 0;  // d_type of the directory entry (DT_UNKNOWN when not known)
};

// Host names (and their d_type) as they are read, count of them from
// names[0]; the storage is the reader's, valid during the call only.
using NamesRead =
    std::function<void(const std::string* names, const unsigned char* types, std::size_t count)>;

// Reads a host directory (without "." and "..") and gives every entry its DOS
// name. Failures throw DosError through the errno table (missing: 76).
// onNames, when given, is handed the names in batches as they are read, in
// the order of the result, before the DOS names are made.
std::vector<HostEntry> ReadHostDirectory(const std::string& dir, const std::string& displayName,
                                         const NamesRead& onNames = {});

// True when path equals root or lies below it (both lexically normal).
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& root);

// A host path for a message on the terminal: control characters (which a
// hostile name may hold, C1 and stray 8-bit bytes included) are shown as \xNN,
// so they cannot act on the terminal (see ShownText).
std::string ShownHostPath(const std::filesystem::path& path);

// realpath(3); empty when the path cannot be resolved.
std::filesystem::path RealPath(const std::filesystem::path& path);

}  // namespace quorv::dos
