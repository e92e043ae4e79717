#pragma once

#include <cstddef>
#include <string_view>

namespace quorv {

// The UTF-8 sequence at the start of some bytes.
struct Utf8Sequence {
  enum class Kind {
    Character,   // a valid sequence: `length` bytes encode `character`
    Incomplete,  // a valid start that the bytes end before finishing
    Invalid,     // no character: `length` bytes belong to the broken sequence
  };
  Kind kind = Kind::Invalid;
  std::size_t length = 1;
  char32_t character = 0;
};

// Decodes the sequence at the start of `bytes` (not empty). Overlong forms,
// surrogates and values past U+10FFFF are invalid over their whole length; a
// continuation byte missing half-way makes the bytes before it invalid.
Utf8Sequence DecodeUtf8(std::string_view bytes);

}  // namespace quorv
