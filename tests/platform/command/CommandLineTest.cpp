/*
 * Checks ParseCommandLine and DelimitedWords. ParseCommandLine splits a DOS-style line into the
 * command name, the tail after it, the tail's words and any < > >> redirections. DelimitedWords
 * splits text on blanks, DOS delimiters and switches. Each table row gives an input line and every
 * field the parse must produce.
 */
#include "platform/command/CommandLine.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

struct ParseCase {
  const char* line;
  const char* name;
  // This is the text after the name with outer blanks and redirections removed; inner spacing
  // stays as typed.
  const char* tail;
  std::vector<std::string> arguments;
  std::optional<std::string> output;
  // This is true when the output redirection used >> rather than >.
  bool append;
  std::optional<std::string> input;
};

TEST(ParseCommandLine, SplitsWordsAndRedirections) {
  // CD\DOS, cd.., COPY/B and ZR>A.TXT show that a name can end without a blank before a backslash,
  // dots, a switch or a redirection. A leading backslash path such as \QUORV\ZR and a drive such
  // as C: each stay one name.
  const ParseCase cases[] = {
      {"VER", "VER", "", {}, std::nullopt, false, std::nullopt},
      {"  COPY  C:\\A.TXT   D:\\  ",
       "COPY",
       "C:\\A.TXT   D:\\",
       {"C:\\A.TXT", "D:\\"},
       std::nullopt,
       false,
       std::nullopt},
      {"\\QUORV\\ZR C:\\*.* > C:\\QUORV\\DIRFILE.DAT",
       "\\QUORV\\ZR",
       "C:\\*.*",
       {"C:\\*.*"},
       "C:\\QUORV\\DIRFILE.DAT",
       false,
       std::nullopt},
      {"VER >> \\QUORV\\INFOFILE.DAT", "VER", "", {}, "\\QUORV\\INFOFILE.DAT", true, std::nullopt},
      {"VER>>OUT.TXT", "VER", "", {}, "OUT.TXT", true, std::nullopt},
      {"ZR>A.TXT C:\\", "ZR", "C:\\", {"C:\\"}, "A.TXT", false, std::nullopt},
      {"SORT < IN.TXT > OUT.TXT", "SORT", "", {}, "OUT.TXT", false, "IN.TXT"},
      {"VER > A.TXT > B.TXT", "VER", "", {}, "B.TXT", false, std::nullopt},  // the last one wins
      {"CD\\DOS", "CD", "\\DOS", {"\\DOS"}, std::nullopt, false, std::nullopt},
      {"cd..", "cd", "..", {".."}, std::nullopt, false, std::nullopt},
      {"CHDIR", "CHDIR", "", {}, std::nullopt, false, std::nullopt},
      {"COPY/B A B", "COPY", "/B A B", {"/B", "A", "B"}, std::nullopt, false, std::nullopt},
      {"C:", "C:", "", {}, std::nullopt, false, std::nullopt},
      {"\\QUORV\\KORDALIS C:\\DOS\\EDIT.COM R",
       "\\QUORV\\KORDALIS",
       "C:\\DOS\\EDIT.COM R",
       {"C:\\DOS\\EDIT.COM", "R"},
       std::nullopt,
       false,
       std::nullopt},
      // No character is special beyond the redirections: ; | & $( ) stay text.
      {"ECHO a;b|c&d $(x) `y`",
       "ECHO",
       "a;b|c&d $(x) `y`",
       {"a;b|c&d", "$(x)", "`y`"},
       std::nullopt,
       false,
       std::nullopt},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.line);
    const CommandLine parsed = ParseCommandLine(c.line);
    EXPECT_EQ(parsed.name, c.name);
    EXPECT_EQ(parsed.tail, c.tail);
    EXPECT_EQ(parsed.arguments, c.arguments);
    EXPECT_EQ(parsed.output, c.output);
    EXPECT_EQ(parsed.append, c.append);
    EXPECT_EQ(parsed.input, c.input);
    // None of these lines may raise the error flag, including the ones with two redirections.
    EXPECT_FALSE(parsed.syntaxError);
  }
}

TEST(ParseCommandLine, RedirectionWithoutFileIsASyntaxError) {
  // Each line has a redirection sign with no file name after it. In the last one, < stands where
  // the > file should be.
  for (const char* line : {"VER >", "VER >>   ", "SORT <", "VER > < X"}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(ParseCommandLine(line).syntaxError);
  }
}

TEST(DelimitedWords, SplitsOnBlanksDosDelimitersAndSwitches) {
  // Comma, semicolon and equals split like blanks, and a slash starts a new word even with no
  // blank before it, as A.TXT/Y shows.
  EXPECT_EQ(DelimitedWords("A.TXT,B.TXT;C=D  E"),
            (std::vector<std::string>{"A.TXT", "B.TXT", "C", "D", "E"}));
  EXPECT_EQ(DelimitedWords("A.TXT/Y D:\\ /B"),
            (std::vector<std::string>{"A.TXT", "/Y", "D:\\", "/B"}));
  // A string of blanks alone gives no words.
  EXPECT_TRUE(DelimitedWords("  ").empty());
}

}  // namespace
}  // namespace quorv
