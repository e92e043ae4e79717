#pragma once

#include <string>
#include <string_view>

namespace quorv::zentrel {

// A right-aligned numeric field as wide as its picture ("#,###,###" is 9
// wide): commas between groups of three digits when the picture has any, "-"
// right before the first digit of a negative number, blanks on the left. A
// number too wide for the picture is written in full after a "%".
std::string PictureText(long long value, std::string_view picture);

}  // namespace quorv::zentrel
