#pragma once

#include <string>
#include <string_view>

// DOS paths put together the one way the program does everywhere.
namespace quorv::zentrel {

// The directory ending in "\": "C:\" stays as it is, "C:\DIR" becomes "C:\DIR\".
std::string WithTrailingBackslash(std::string_view directory);
// directory + "\" + name, without a second "\" when directory ends in one.
std::string JoinPath(std::string_view directory, std::string_view name);

}  // namespace quorv::zentrel
