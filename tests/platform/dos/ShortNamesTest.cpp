/*
 * Tests the DOS short-name rules: which host names already pass as 8.3 names, what AssignDosNames
 * gives the others, and how DOS wildcard patterns match. AssignDosNames takes a whole directory
 * listing and returns one DOS name per host name in the same order, so results are read back by
 * index. Aliases are expected to be unique and valid, to depend on the names alone and not on
 * listing order, and to stay put as other entries come and go.
 */
#include "platform/dos/ShortNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

namespace quorv::dos {
namespace {

TEST(ShortNames, ValidNamesCaseAside) {
  struct Case {
    const char* name;
    bool valid;
  };
  // Lower case passes because validity ignores case; spaces, "+", "[", ";", ",", "=", "|",
  // wildcards, non-ASCII bytes, an empty base and a dot with no extension after it all fail.
  const Case cases[] = {
      {"README.TXT", true}, {"readme.txt", true},   {"A", true},          {"ABCDEFGH.ABC", true},
      {"X~1.$$$", true},    {"{A}-B@C.!#%", true},  {"ABCDEFGHI", false}, {"A.ABCD", false},
      {"A.B.C", false},     {".bashrc", false},     {"ABC.", false},      {"read me.txt", false},
      {"A+B.TXT", false},   {"A[1].TXT", false},    {"A;B", false},       {"A,B", false},
      {"A=B", false},       {"A|B", false},         {"", false},          {".", false},
      {"..", false},        {"caf\xC3\xA9", false}, {"A*.TXT", false},    {"A?.TXT", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidShortName(c.name), c.valid) << c.name;
}

TEST(ShortNames, AliasShapes) {
  // name -> what the alias starts with and ends with
  struct Case {
    const char* host;
    const char* prefix;
    const char* suffix;
  };
  const Case cases[] = {
      {"Documents", "DOCU~", ""},
      {".bashrc", "BASH~", ""},
      {"my file.txt", "MYFI~", ".TXT"},
      {"a+b[1].tar.gz", "A_B_~", ".GZ"},
      {"report.backup", "REPO~", ".BAC"},
      {"x y", "XY~", ""},
      {"...", "_~", ""},
      {"caf\xC3\xA9.md", "CAF_~", ".MD"},
      {"ABCDEFGHIJ", "ABCD~", ""},
  };
  // One to eight allowed characters, then optionally a dot and one to three more; "~" is in the
  // set, so an alias such as "DOCU~1" fits.
  const std::regex shape(R"([A-Z0-9_!#$%&'()\-@^`{}~]{1,8}(\.[A-Z0-9_!#$%&'()\-@^`{}~]{1,3})?)");
  for (const Case& c : cases) {
    // A listing of one name, so the alias has nothing to clash with.
    const std::string alias = AssignDosNames({c.host})[0];
    EXPECT_TRUE(alias.starts_with(c.prefix)) << c.host << " -> " << alias;
    EXPECT_TRUE(alias.ends_with(c.suffix)) << c.host << " -> " << alias;
    EXPECT_TRUE(std::regex_match(alias, shape)) << c.host << " -> " << alias;
    EXPECT_TRUE(IsValidShortName(alias)) << alias;
  }
}

TEST(ShortNames, ValidUniqueNamesKeepTheirUpperCaseForm) {
  EXPECT_EQ(AssignDosNames({"readme.txt", "Makefile", "A.B"}),
            (std::vector<std::string>{"README.TXT", "MAKEFILE", "A.B"}));
}

TEST(ShortNames, NamesDifferingInCaseKeepOneAndAliasTheOther) {
  // The upper-case one keeps the name, whatever the order the host lists them.
  for (const auto& names : {std::vector<std::string>{"readme.txt", "README.TXT"},
                            std::vector<std::string>{"README.TXT", "readme.txt"}}) {
    const auto dos = AssignDosNames(names);
    // The loop tries both listing orders, so find which index holds the all-upper-case name.
    const std::size_t upper = names[0] == "README.TXT" ? 0 : 1;
    EXPECT_EQ(dos[upper], "README.TXT");
    EXPECT_TRUE(dos[1 - upper].starts_with("READ~") && dos[1 - upper].ends_with(".TXT"))
        << dos[1 - upper];
  }
  // Neither upper case: the first in byte order keeps it.
  const auto dos = AssignDosNames({"readme.txt", "ReadMe.txt"});
  // In byte order "ReadMe.txt" ('R' is 0x52) comes before "readme.txt" ('r' is 0x72), so index 1
  // keeps README.TXT.
  EXPECT_EQ(dos[1], "README.TXT");
  EXPECT_NE(dos[0], "README.TXT");
}

TEST(ShortNames, AliasesAreStableWhenOtherFilesComeAndGo) {
  const std::vector<std::string> base = {"Program Files", "Documents", "my notes.txt", "a.b.c"};
  const std::vector<std::string> aliases = AssignDosNames(base);
  const std::vector<std::vector<std::string>> others = {
      {},
      {"Program Data", "Programs", "Documents old", "DOCUMENTS.TXT"},
      {"my notes.txt.bak", "my notes 2.txt", "zz top", "x"},
  };
  for (const auto& extra : others) {
    std::vector<std::string> names = extra;
    // The base names are inserted in the middle of the extra ones, which shifts their indexes; for
    // a list of four extras they start at index 2, so each is found again by value below.
    names.insert(names.begin() + static_cast<long>(names.size() / 2), base.begin(), base.end());
    const auto dos = AssignDosNames(names);
    for (std::size_t i = 0; i < base.size(); ++i) {
      const auto at = std::find(names.begin(), names.end(), base[i]) - names.begin();
      EXPECT_EQ(dos[static_cast<std::size_t>(at)], aliases[i]) << base[i];
    }
  }
}

TEST(ShortNames, ManyNamesWithOneBaseGetUniqueAliasesWhateverTheOrder) {
  std::vector<std::string> names;
  // All 60000 names share the same start and the same ".jpeg" extension, so their aliases cannot
  // be told apart by the leading letters alone.
  for (int i = 0; i < 60000; ++i) names.push_back("IMG_2023_" + std::to_string(i) + ".jpeg");
  const auto dos = AssignDosNames(names);
  EXPECT_EQ(std::set<std::string>(dos.begin(), dos.end()).size(), names.size());
  for (const std::string& name : dos) ASSERT_TRUE(IsValidShortName(name)) << name;
  // Settled by the names alone: reversing the host order gives the same aliases.
  std::vector<std::string> reversed(names.rbegin(), names.rend());
  const auto dosReversed = AssignDosNames(reversed);
  // The reversed listing's result, read backwards, lines each alias up with the same host name.
  EXPECT_TRUE(std::equal(dos.begin(), dos.end(), dosReversed.rbegin()));
}

TEST(ShortNames, AliasNeverTakesAnExistingName) {
  const std::string alias = AssignDosNames({"Documents"})[0];
  // A host file already named like Documents' alias keeps that name, so Documents has to be given
  // a different one.
  const auto dos = AssignDosNames({"Documents", alias});
  EXPECT_EQ(dos[1], alias);
  EXPECT_NE(dos[0], alias);
}

TEST(ShortNames, WildcardMatching) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // "*" alone matches only names with no extension, and so does "*."; "?" matches one character or
  // none, so "READ?.TXT" matches READ.TXT but not README.TXT; matching ignores case.
  const Case cases[] = {
      {"README.TXT", "*.*", true},
      {"MAKEFILE", "*.*", true},
      {"MAKEFILE", "*", true},
      {"README.TXT", "*", false},
      {"README.TXT", "*.TXT", true},
      {"README.TXT", "*.TX", false},
      {"README.TXT", "R*.T?T", true},
      {"README.TXT", "README.???", true},
      {"README.TX", "README.???", true},
      {"README", "README.???", true},
      {"README.TXT", "READ?.TXT", false},
      {"READ.TXT", "READ?.TXT", true},
      {"READS.TXT", "READ?.TXT", true},
      {"README.TXT", "readme.txt", true},
      {"README.TXT", "RE*ME.TXT", true},
      {"RX.TXT", "RE*ME.TXT", false},
      {"A.B", "?.?", true},
      {"AB.B", "?.?", false},
      {"MAKEFILE", "*.", true},
      {"README.TXT", "*.", false},
      {".", "*.*", true},
      {"..", "*.*", true},
      {"..", "*", true},
      {"..", "A*", false},
      {"QUORV", "Q*", true},
      {"ZR.EXE", "ZR.EXE", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
  }
}

// A pattern must fit the 8.3 shape as well: nine characters before the star, a space, or an empty
// base make it invalid.
TEST(ShortNames, PatternValidity) {
  EXPECT_TRUE(IsValidPattern("*.*"));
  EXPECT_TRUE(IsValidPattern("A?C*.T*"));
  EXPECT_TRUE(IsValidPattern("*."));
  EXPECT_FALSE(IsValidPattern("ABCDEFGHI*"));
  EXPECT_FALSE(IsValidPattern("A B.*"));
  EXPECT_FALSE(IsValidPattern(".*"));
}

}  // namespace
}  // namespace quorv::dos
