#pragma once

// Shared by the fuzzers: a check that stops the run with a message, a byte
// reader over the fuzz input, and a temporary directory that lasts the run.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "tests/TempDir.h"

// Aborts (which libFuzzer reports as a crash, with the input saved) when a
// property does not hold.
#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (false)

namespace quorv::fuzz {

// Takes the fuzz input apart: single bytes for choices, the rest as text.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size)
      : text_(reinterpret_cast<const char*>(data), size) {}

  bool empty() const { return text_.empty(); }
  std::uint8_t Byte() {
    if (text_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(text_.front());
    text_.remove_prefix(1);
    return b;
  }
  // Up to n bytes.
  std::string_view Take(std::size_t n) {
    const std::string_view part = text_.substr(0, n);
    text_.remove_prefix(part.size());
    return part;
  }
  // Text up to the next separator byte (dropped), or the rest.
  std::string_view Until(char separator) {
    const std::size_t end = text_.find(separator);
    const std::string_view part = text_.substr(0, end);
    text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
    return part;
  }
  std::string_view Rest() {
    const std::string_view rest = text_;
    text_ = {};
    return rest;
  }

 private:
  std::string_view text_;
};

inline void WriteFile(const std::filesystem::path& path, std::string_view contents) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

// True when path, taken lexically, lies at or below root.
inline bool LexicallyWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
  const std::filesystem::path relative = path.lexically_normal().lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace quorv::fuzz
