#include "zentrel/shell/PathJoin.h"

#include <gtest/gtest.h>

#include <string>

namespace quorv::zentrel {
namespace {

TEST(PathJoin, OneBackslashBetweenDirectoryAndName) {
  struct Case {
    std::string directory;
    std::string name;
    std::string joined;
  };
  const Case cases[] = {
      {"C:\\", "A.TXT", "C:\\A.TXT"},            // a root keeps its one backslash
      {"C:\\DIR", "A.TXT", "C:\\DIR\\A.TXT"},    // a directory gets one
      {"C:\\DIR\\", "A.TXT", "C:\\DIR\\A.TXT"},  // never a second
      {"C:\\DIR", "", "C:\\DIR\\"},              // no name: the directory as a prefix
      {"C:\\", "", "C:\\"},
      {"C:\\DIR", "*.*", "C:\\DIR\\*.*"},
      {"  C:\\DIR", "A", "  C:\\DIR\\A"},  // blanks are the caller's to trim
      {"", "A", "\\A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinPath(c.directory, c.name), c.joined) << c.directory << " + " << c.name;
    EXPECT_EQ(WithTrailingBackslash(c.directory) + c.name, c.joined) << c.directory;
  }
}

}  // namespace
}  // namespace quorv::zentrel
