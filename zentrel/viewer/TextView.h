#pragma once

#include <string_view>

#include "zentrel/shell/Zentrel.h"

// The text view of the viewed file.
namespace quorv::zentrel {

Next ViewText(Zentrel& z);

Next TextViewEnd(Zentrel& z);

inline constexpr std::string_view kTextStatus =
    "Press the SPACE BAR to scroll . . . or press F1 to Print";

inline constexpr std::string_view kTextEndStatus =
    "Press ESC to exit . . . or press F1 to Print             ";

}  // namespace quorv::zentrel
