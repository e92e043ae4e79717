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

std::string TrimRight(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string Trim(std::string_view text);

}  // namespace quorv::zentrel
