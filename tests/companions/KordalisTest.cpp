/*
 * Tests the KORDALIS attribute toggle on temporary drives. It checks the letter order of the
 * attribute text, read-only flipped through the host's write permission, and hidden, system and
 * archive flipped where the file system can store them. It also checks refusals. Toggle passes a
 * DOS path and one letter as the two arguments. PassesForAnAnswer mirrors what the file manager
 * accepts, so every error text is checked against it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "companions/kordalis/Kordalis.h"
#include "platform/dos/AttributeText.h"
#include "platform/dos/Dos.h"
#include "tests/platform/command/TempDrives.h"

namespace quorv::kordalis {
namespace {

namespace fs = std::filesystem;

Outcome Toggle(dos::Dos& dos, std::string_view file, std::string_view letter) {
  // The span gets two elements: the DOS path first, then the attribute letter.
  const std::string_view arguments[] = {file, letter};
  return kordalis::Run(arguments, dos);
}

// What the file manager accepts as an answer (the second character H or -,
// or the third R or -); no message may pass for one.
bool PassesForAnAnswer(std::string_view text) {
  // "Error: " fails this check because its second and third characters are both 'r'; "Usage" fails
  // because they are 's' and 'a'.
  return (text.size() > 1 && (text[1] == 'H' || text[1] == '-')) ||
         (text.size() > 2 && (text[2] == 'R' || text[2] == '-'));
}

TEST(Kordalis, AttributeTextInLegendOrder) {
  // Each position shows its letter or '-', in the order A, H, R, S.
  EXPECT_EQ(dos::AttributeText(0), "----");
  EXPECT_EQ(dos::AttributeText(dos::kAttrArchive), "A---");
  EXPECT_EQ(dos::AttributeText(dos::kAttrHidden | dos::kAttrSystem), "-H-S");
  EXPECT_EQ(dos::AttributeText(dos::kAttrReadOnly | dos::kAttrArchive), "A-R-");
  EXPECT_EQ(dos::AttributeText(0x3F), "AHRS");
}

TEST(Kordalis, ReadOnlyRoundTripOnARealFile) {
  testing::TempDrives drives;
  testing::TempDrives::Write(drives.C() / "edit.com", "x");
  dos::Dos dos(drives.map);
  const Outcome first = Toggle(dos, "C:\\EDIT.COM", "r");
  EXPECT_EQ(first.status, 0);
  // The output is the attribute text, two spaces and the path as given, ending in CR LF; the file
  // already had archive set.
  EXPECT_EQ(first.output, "A-R-  C:\\EDIT.COM\r\n");
  EXPECT_TRUE(PassesForAnAnswer(first.output));
  // Read-only is kept as the owner's write permission: setting R clears it, and clearing R
  // restores it.
  EXPECT_EQ(fs::status(drives.C() / "edit.com").permissions() & fs::perms::owner_write,
            fs::perms::none);
  // Letter case does not matter, and a second call on the same letter turns the flag back off.
  const Outcome second = Toggle(dos, "C:\\EDIT.COM", "R");
  EXPECT_EQ(second.output.substr(0, 4), "A---");
  EXPECT_NE(fs::status(drives.C() / "edit.com").permissions() & fs::perms::owner_write,
            fs::perms::none);
}

TEST(Kordalis, StoredAttributesRoundTripWhereTheFileSystemKeepsThem) {
  testing::TempDrives drives;
  testing::TempDrives::Write(drives.C() / "data.txt", "x");
  dos::Dos dos(drives.map);
  const Outcome hidden = Toggle(dos, "C:\\DATA.TXT", "h");
  // Hidden has nowhere to go in plain permissions; where the file system refuses it, only the
  // refusal is checked.
  if (hidden.status != 0) {
    // No extended attributes here: refused with a message, nothing changed.
    EXPECT_TRUE(hidden.errors.starts_with("Error: ")) << hidden.errors;
    EXPECT_EQ(dos.Attributes("C:\\DATA.TXT") & dos::kAttrHidden, 0);
    return;
  }
  EXPECT_EQ(hidden.output.substr(0, 4), "AH--");
  // Each call toggles one letter and reports the whole text, so the four steps leave only S.
  EXPECT_EQ(Toggle(dos, "C:\\DATA.TXT", "S").output.substr(0, 4), "AH-S");
  EXPECT_EQ(Toggle(dos, "C:\\DATA.TXT", "A").output.substr(0, 4), "-H-S");
  EXPECT_EQ(Toggle(dos, "C:\\DATA.TXT", "H").output.substr(0, 4), "---S");
  // After the toggles only system is stored, because the A call cleared archive.
  EXPECT_EQ(dos.Attributes("C:\\DATA.TXT"), dos::kAttrSystem);
}

TEST(Kordalis, RefusalsNeverPassForAnAnswer) {
  testing::TempDrives drives;
  fs::create_directory(drives.C() / "DOS");
  testing::TempDrives::Write(drives.C() / "a.txt", "x");
  dos::Dos dos(drives.map);
  struct Case {
    std::vector<std::string_view> arguments;
    std::string_view starts;
  };
  // The cases are a missing file, a directory, an unknown letter, two letters, a missing
  // directory, a missing letter, and no arguments.
  const Case cases[] = {
      {{"C:\\MISSING.TXT", "R"}, "Error: file not found"},
      {{"C:\\DOS", "R"}, "Error: not a file"},
      {{"C:\\A.TXT", "X"}, "Error: not an attribute letter"},
      {{"C:\\A.TXT", "RH"}, "Error: not an attribute letter"},
      {{"C:\\NODIR\\A.TXT", "R"}, "Error: Path not found"},
      {{"C:\\A.TXT"}, "Usage"},
      {{}, "Usage"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = kordalis::Run(c.arguments, dos);
    // Every refusal exits with 1, writes nothing to output, and its error text starts as expected.
    EXPECT_EQ(outcome.status, 1) << c.starts;
    EXPECT_TRUE(outcome.output.empty()) << c.starts;
    EXPECT_TRUE(outcome.errors.starts_with(c.starts)) << outcome.errors;
    EXPECT_FALSE(PassesForAnAnswer(outcome.errors)) << outcome.errors;
  }
  // None of the refusals touched A.TXT, which still has only archive set.
  EXPECT_EQ(dos.Attributes("C:\\A.TXT"), dos::kAttrArchive);
}

}  // namespace
}  // namespace quorv::kordalis
