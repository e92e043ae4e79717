#pragma once

#include <string_view>

#include "zentrel/shell/Zentrel.h"

// The binary view of the viewed file, in blocks of 1840 bytes.
namespace quorv::zentrel {

Next ViewBinary(Zentrel& z);

Next BinaryViewEnd(Zentrel& z);

inline constexpr std::string_view kBinaryStatus = "Press the SPACE BAR to scroll . . .";

inline constexpr std::string_view kBinaryEndStatus = "Press ESC to exit . . .            ";

// Bytes of one block of the binary view: 23 full rows.
inline constexpr int kBlockSize = 1840;

}  // namespace quorv::zentrel
