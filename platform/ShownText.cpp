#include "platform/ShownText.h"

#include <cstdint>

#include "platform/Utf8.h"

namespace quorv {
namespace {

// Length of the valid UTF-8 sequence at the start of s that encodes a
// character from U+00A0 up, or 0.
std::size_t PrintableSequence(std::string_view s) {
  const Utf8Sequence sequence = DecodeUtf8(s);
  const bool printable =
      sequence.kind == Utf8Sequence::Kind::Character && sequence.character >= 0xA0;
  return printable ? sequence.length : 0;
}

}  // namespace

std::string ShownText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<std::uint8_t>(text[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += text[i++];
      continue;
    }
    if (byte >= 0x80) {
      if (const std::size_t length = PrintableSequence(text.substr(i))) {
        shown.append(text.substr(i, length));
        i += length;
        continue;
      }
    }
    shown += "\\x";
    shown += kHex[byte >> 4];
    shown += kHex[byte & 0xF];
    ++i;
  }
  return shown;
}

}  // namespace quorv
