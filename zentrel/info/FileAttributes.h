#pragma once

#include <string_view>

#include "zentrel/shell/Zentrel.h"

namespace quorv::zentrel {

// "A": the attributes of the highlighted entry; one pass per toggle.
Next FileAttributes(Zentrel& z);
// Whether the attribute tool's four characters are an answer: the second is
// "H" or "-", or the third is "R" or "-".
bool AttributeAnswerAccepted(std::string_view answer);

}  // namespace quorv::zentrel
