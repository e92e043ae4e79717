/*
 * Builds and reads the fixed-width pane records and the lister's raw lines by column position, and
 * provides the blank trimming the shell shares.
 */
#include "zentrel/shell/PaneEntry.h"

#include <algorithm>

namespace quorv::zentrel {

// An empty or all-blank text gives an empty string.
std::string TrimRight(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

std::string TrimLeft(std::string_view text) {
  const auto start = text.find_first_not_of(' ');
  return std::string(start == std::string_view::npos ? std::string_view{} : text.substr(start));
}

std::string Trim(std::string_view text) {
  return TrimLeft(TrimRight(text));
}

PaneEntry EntryFromLine(std::string_view line) {
  PaneEntry entry;
  FillEntry(entry, line);
  return entry;
}

// Resize then copy overwrites all 46 columns, filling the tail with blanks, so nothing of the old
// record survives.
void FillEntry(PaneEntry& entry, std::string_view line) {
  const auto start = line.find_first_not_of(' ');
  line = start == std::string_view::npos ? std::string_view{} : line.substr(start, kEntryWidth);
  entry.resize(kEntryWidth);
  std::copy(line.begin(), line.end(), entry.begin());
  std::fill(entry.begin() + static_cast<std::ptrdiff_t>(line.size()), entry.end(), ' ');
}

bool IsBlank(std::string_view entry) {
  return std::all_of(entry.begin(), entry.end(), [](char c) { return c == ' '; });
}

bool IsDirectory(std::string_view entry) {
  return entry.substr(0, 5) == kDirMarker;
}

bool IsParentEntry(std::string_view entry) {
  // Column 11 holds the up arrow only in a record built by ParentEntryFrom.
  return IsDirectory(entry) && entry.size() > 10 && entry[10] == kUpArrow;
}

std::string FileNameOf(std::string_view entry) {
  return TrimRight(entry.substr(0, 12));
}

std::string DirectoryNameOf(std::string_view entry) {
  return entry.size() > 10 ? TrimRight(entry.substr(10, 12)) : std::string{};
}

std::string FileTypeOf(std::string_view entry) {
  const std::string name = FileNameOf(entry);
  return name.size() <= 3 ? name : name.substr(name.size() - 3);
}

std::string_view ShownTextOf(std::string_view entry) {
  return entry.substr(0, kShownWidth);
}

std::string AttributeTextOf(std::string_view entry) {
  // Needs at least 41 characters, since std::string_view::substr throws std::out_of_range for a
  // shorter text.
  return std::string(entry.substr(41, 5));
}

PaneEntry WithAttributeLetters(std::string_view entry, std::string_view letters) {
  // Keeps columns 1-42, so the result is 46 long only when four letters are given.
  return std::string(entry.substr(0, 42)) + std::string(letters);
}

bool IsSelfLine(std::string_view line) {
  // The dot followed by a blank keeps the ".." line from matching.
  return line.substr(0, 12) == kDirMarker + "     . ";
}

bool IsParentLine(std::string_view line) {
  return line.substr(0, 12) == kDirMarker + "     ..";
}

bool IsDotDirectory(std::string_view line) {
  return IsDirectory(line) && line.size() > 10 && line[10] == '.';
}

PaneEntry ParentEntryFrom(std::string_view parentLine) {
  // Needs at least 15 characters; columns 11-15 of the new record hold the arrow and four blanks.
  return kDirMarker + "     " + kUpArrow + "    " + std::string(parentLine.substr(15));
}

std::string ListingTotalOf(std::string_view line) {
  return std::string(line.substr(0, 21));
}

}  // namespace quorv::zentrel
