/*
 * Tests the fixed-column pane records: EntryFromLine turns a lister line into a record,
 * ParentEntryFrom and BlankEntry build the other two kinds, and the ...Of functions read fields
 * back by column. The dot-line test checks how the lister's "." and ".." lines are told apart from
 * ordinary entries.
 */
#include "zentrel/shell/PaneEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace quorv::zentrel {
namespace {

// A line as the lister writes it: columns 1-22 as given, the stamp in columns
// 24-39, the attribute letters in columns 43-46.
std::string Line(std::string head, std::string letters) {
  // resize pads or cuts the head to 22 columns, which keeps the stamp in columns 24-39 and the
  // letters in columns 43-46, for 46 columns in all.
  head.resize(22, ' ');
  return head + " 01-02-2024 10:30   " + letters;
}

const std::string kFileLine = Line("README.TXT        1234", "A-R-");
const std::string kDirLine = Line(kDirMarker + "     SUBDIR", "-H--");
const std::string kSelfLine = Line(kDirMarker + "     .", "----");
const std::string kParentLine = Line(kDirMarker + "     ..", "----");

TEST(PaneEntry, EveryColumnOfAFileADirectoryAndTheParent) {
  struct Case {
    std::string record;
    bool directory;
    bool parent;
    std::string fileName;
    std::string directoryName;
    std::string type;
    std::string attributes;
  };
  const PaneEntry parent = ParentEntryFrom(EntryFromLine(kParentLine));
  const Case cases[] = {
      {EntryFromLine(kFileLine), false, false, "README.TXT", "        1234", "TXT", " A-R-"},
      {EntryFromLine(kDirLine), true, false, kDirMarker + "     SU", "SUBDIR", "", " -H--"},
      {parent, true, true, kDirMarker + "     " + kUpArrow, std::string(1, kUpArrow), "", " ----"},
      {BlankEntry(), false, false, "", "", "", "     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // Every record, the blank one included, must be exactly kEntryWidth long before its columns
    // are read.
    ASSERT_EQ(c.record.size(), static_cast<std::size_t>(kEntryWidth));
    EXPECT_EQ(IsDirectory(c.record), c.directory);
    EXPECT_EQ(IsParentEntry(c.record), c.parent);
    // As the expected values show, FileNameOf cuts a directory's name to SU, and DirectoryNameOf
    // of a file gives its size column.
    EXPECT_EQ(FileNameOf(c.record), c.fileName);
    EXPECT_EQ(DirectoryNameOf(c.record), c.directoryName);
    if (!c.directory) {
      EXPECT_EQ(FileTypeOf(c.record), c.type);
    }
    EXPECT_EQ(AttributeTextOf(c.record), c.attributes);
    EXPECT_EQ(ShownTextOf(c.record), c.record.substr(0, kShownWidth));
    // Only columns 43-46 are replaced, and the first 42 columns stay as they were.
    EXPECT_EQ(WithAttributeLetters(c.record, "----"), c.record.substr(0, 42) + "----");
  }
  // The parent keeps the ".." line's columns 16-46: its stamp and attributes.
  EXPECT_EQ(parent.substr(15), EntryFromLine(kParentLine).substr(15));
  EXPECT_EQ(parent.substr(0, 15), kDirMarker + "     " + kUpArrow + "    ");
}

TEST(PaneEntry, TheListersDotLines) {
  struct Case {
    std::string line;
    bool self;
    bool parent;
    bool dot;
  };
  const Case cases[] = {
      {kSelfLine, true, false, true},
      {kParentLine, false, true, true},
      {kDirLine, false, false, false},
      {kFileLine, false, false, false},
      {Line(".PROFILE            12", "A---"), false, false, false},  // a file
      {kDirMarker + "     .", false, false, true},  // "." cut short: not the "." line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(IsSelfLine(c.line), c.self);
    EXPECT_EQ(IsParentLine(c.line), c.parent);
    EXPECT_EQ(IsDotDirectory(c.line), c.dot);
  }
  // The total line is cut to its first 21 characters, so "bytes" ends as "byt".
  EXPECT_EQ(ListingTotalOf("Total      123456 bytes free"), "Total      123456 byt");
}

}  // namespace
}  // namespace quorv::zentrel
