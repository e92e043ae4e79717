#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/dos/Dos.h"

// The directory tree's table and its view, apart from the screen.
namespace quorv::zentrel::tree {

// Indices 0-1020: 0 stands for the root during the walk, 1 is "ROOT", 2 up
// to the entry count hold the subdirectories; the 20 above stay empty.
inline constexpr int kTableSize = 1021;
inline constexpr int kMostSubdirectories = 1000;
inline constexpr int kShownLength = 39;
inline constexpr int kListRows = 19;

// One directory search (find-first/next): the entries matching a pattern.
using DirectorySearch = std::function<std::vector<dos::FindEntry>(const std::string& pattern)>;

struct WalkResult {
  int count = 1;      // entry count: 1 + the subdirectories kept
  std::string label;  // volume label as the search reports it, "" for none
};

// The drive in the search patterns: the listed path's first two characters,
// trimmed and in upper case; the current directory's drive when they are
// blank; a colon added to a lone letter.
std::string SearchDriveOf(const std::string& listedPath, const std::string& currentDirectory);

// Walks the drive breadth-first from its root, filling table (made anew,
// kTableSize entries) with the paths of its subdirectories in the order the
// searches give them, at most kMostSubdirectories. A directory whose search
// fails contributes nothing; a link to a directory is listed, not searched.
WalkResult WalkTree(std::vector<std::string>& table, const std::string& searchDrive,
                    const DirectorySearch& search);

// Puts "ROOT" in entry 1 and sorts entries 2 to count by character codes.
void SortTree(std::vector<std::string>& table, int count);

// The table the Tab box shows: WalkTree over a drive of the virtual DOS (searches
// with every attribute bit), then SortTree. Each host directory is read once.
WalkResult BuildTreeTable(std::vector<std::string>& table, const std::string& searchDrive,
                          const dos::Dos& dos);

// "WORKDISK.01" shows as WORKDISK01, no label as None.
std::string ShownLabel(std::string label);
// "C: drive   Lable is WORK   12 Subs".
std::string TreeHeader(const std::string& searchDrive, const std::string& shownLabel, int count);

// The selected entry and the row offset of the highlight (1-19; the entry is
// on screen row offset + 4).
struct TreeView {
  int selected = 1;
  int offset = 1;
  // Entry on the first list row.
  int FirstShown() const { return selected - offset + 1; }
};

enum class TreeMove {
  None,   // at the end of the list
  Moved,  // only the highlight moved
  Paged,  // the list is written again from FirstShown()
};

TreeMove MoveDown(TreeView& view, int count);
TreeMove MoveUp(TreeView& view);

}  // namespace quorv::zentrel::tree
