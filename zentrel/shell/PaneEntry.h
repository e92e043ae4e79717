#pragma once

#include <string>
#include <string_view>

namespace quorv::zentrel {

// A pane record: exactly 46 characters of one listed directory entry.
// A file keeps its name in columns 1-12; a directory starts with DirMarker
// and keeps its name in columns 11-22. Columns 40-46 are never shown; 42-46
// hold the entry's attribute text.
constexpr int kEntryWidth = 46;
constexpr int kShownWidth = 39;
constexpr char kUpArrow = 24;
inline const std::string kDirMarker =
    "\x11"
    "DIR\x10";

using PaneEntry = std::string;

inline PaneEntry BlankEntry() {
  return PaneEntry(kEntryWidth, ' ');
}

// Left-aligned in 46 columns, cut or blank-filled; leading blanks dropped.
PaneEntry EntryFromLine(std::string_view line);
// The same, written over an existing record (no new storage for a record
// that already holds 46 characters).
void FillEntry(PaneEntry& entry, std::string_view line);

bool IsBlank(std::string_view entry);
bool IsDirectory(std::string_view entry);
bool IsParentEntry(std::string_view entry);
// Columns 1-12 without trailing blanks.
std::string FileNameOf(std::string_view entry);
// Columns 11-22 without trailing blanks.
std::string DirectoryNameOf(std::string_view entry);
// The last three characters of the file name ("EXE" for "RUN.EXE" and "RUNEXE").
std::string FileTypeOf(std::string_view entry);
// Columns 1-39: what the pane shows of the record.
std::string_view ShownTextOf(std::string_view entry);
// Columns 42-46: the attribute text as the lister wrote it (" A-R-").
std::string AttributeTextOf(std::string_view entry);
// The record with columns 43-46 replaced by the attribute tool's four letters.
PaneEntry WithAttributeLetters(std::string_view entry, std::string_view letters);

// The lister's own lines, before they become pane records.
// Its "." line and its ".." line.
bool IsSelfLine(std::string_view line);
bool IsParentLine(std::string_view line);
// Either of them: a directory whose name starts with a dot.
bool IsDotDirectory(std::string_view line);
// The parent entry the ".." line becomes: DirMarker, five blanks, the up
// arrow, four blanks, then columns 16-46 of the line.
PaneEntry ParentEntryFrom(std::string_view parentLine);
// Columns 1-21 of the listing's last line: its total.
std::string ListingTotalOf(std::string_view line);

std::string TrimRight(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string Trim(std::string_view text);

}  // namespace quorv::zentrel
