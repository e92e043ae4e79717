/*
 * Decodes one UTF-8 sequence at the front of a byte view. The lead byte fixes the length and gives
 * the first payload bits. Each continuation byte shifts in six more bits, and the finished value
 * is checked for overlong form, surrogates and range.
 */
#include "platform/Utf8.h"

#include <cstdint>

namespace quorv {

Utf8Sequence DecodeUtf8(std::string_view bytes) {
  const auto byte = [&bytes](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  char32_t c = 0;
  // 0xC0 and 0xC1 fall to the invalid case, since they can only start overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return {};  // a stray continuation byte or an invalid lead
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {Utf8Sequence::Kind::Incomplete, i, 0};
    if ((byte(i) & 0xC0) != 0x80) return {Utf8Sequence::Kind::Invalid, i, 0};
    c = (c << 6) | (byte(i) & 0x3F);
  }
  const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
  const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
  if (overlong || surrogate || c > 0x10FFFF) return {Utf8Sequence::Kind::Invalid, length, 0};
  return {Utf8Sequence::Kind::Character, length, c};
}

}  // namespace quorv
