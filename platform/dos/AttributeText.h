#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dos/Dos.h"

namespace quorv::dos {

inline constexpr std::size_t kAttributeTextWidth = 4;

// The attribute column of a listing and the attribute tool's answer: four
// characters in the order archive, hidden, read-only, system, each its letter
// or "-" ("A-R-"). Written in place, so that a listing formats its lines
// without allocating.
inline void PutAttributeText(char* out, std::uint8_t attributes) {
  out[0] = attributes & kAttrArchive ? 'A' : '-';
  out[1] = attributes & kAttrHidden ? 'H' : '-';
  out[2] = attributes & kAttrReadOnly ? 'R' : '-';
  out[3] = attributes & kAttrSystem ? 'S' : '-';
}

inline std::string AttributeText(std::uint8_t attributes) {
  std::string text(kAttributeTextWidth, '-');
  PutAttributeText(text.data(), attributes);
  return text;
}

}  // namespace quorv::dos
