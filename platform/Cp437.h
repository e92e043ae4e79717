#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorv {

// The glyph of a code-page-437 code as the PC shows it on screen (codes 1-31
// and 127 are pictures there, not control characters).
char32_t Cp437ToUnicode(std::uint8_t code);
// A plain ASCII stand-in for the glyph, for terminals that cannot show Unicode.
char Cp437ToAscii(std::uint8_t code);
std::string Cp437ToUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace quorv
