#include "zentrel/info/TreeTable.h"

#include <algorithm>

#include "platform/dos/DosError.h"
#include "zentrel/shell/PaneEntry.h"

namespace quorv::zentrel::tree {
namespace {

constexpr std::uint8_t kKeptAttributeBits = 0x1F;  // bits 7, 6 and 5 (archive) cleared

// The entries of one directory; a search that fails yields none.
std::vector<dos::FindEntry> SearchQuietly(const DirectorySearch& search,
                                          const std::string& pattern) {
  try {
    return search(pattern);
  } catch (const DosError&) {
    return {};
  }
}

}  // namespace

std::string SearchDriveOf(const std::string& listedPath, const std::string& currentDirectory) {
  std::string drive = Trim(listedPath.substr(0, 2));
  std::transform(drive.begin(), drive.end(), drive.begin(), [](char ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
  });
  if (drive.empty()) drive = currentDirectory.substr(0, 2);
  if (drive.size() == 1) drive += ':';
  return drive;
}

WalkResult WalkTree(std::vector<std::string>& table, const std::string& searchDrive,
                    const DirectorySearch& search) {
  table.assign(kTableSize, std::string());
  // Directory links are listed but not walked (as find does without -L): a
  // link to a parent would otherwise fill the table with SUB\UP\SUB\UP...
  std::vector<bool> linked(kTableSize, false);
  WalkResult result;
  // Index 0 is the root; then every subdirectory found, in the order found,
  // while entries are added behind the one being searched.
  for (int scan = 0; scan == 0 || scan <= result.count; scan = scan == 0 ? 2 : scan + 1) {
    if (linked[static_cast<std::size_t>(scan)]) continue;
    const std::string& here = table[static_cast<std::size_t>(scan)];
    const std::string pattern = searchDrive + "\\" + (here.empty() ? "" : here + "\\") + "*.*";
    for (const dos::FindEntry& entry : SearchQuietly(search, pattern)) {
      const auto attributes = static_cast<std::uint8_t>(entry.attributes & kKeptAttributeBits);
      if ((attributes & dos::kAttrDirectory) != 0) {
        if (entry.name == "." || entry.name == "..") continue;
        if (result.count > kMostSubdirectories) continue;
        ++result.count;
        table[static_cast<std::size_t>(result.count)] =
            here.empty() ? entry.name : here + "\\" + entry.name;
        linked[static_cast<std::size_t>(result.count)] = entry.link;
      } else if ((attributes & dos::kAttrVolumeLabel) != 0) {
        result.label = entry.name;
      }
    }
  }
  return result;
}

void SortTree(std::vector<std::string>& table, int count) {
  table[1] = "ROOT";
  // Plain character-code order: a path sorts before the longer ones it begins.
  if (count > 2) std::sort(table.begin() + 2, table.begin() + count + 1);
}

std::string ShownLabel(std::string label) {
  if (label.size() >= 9 && label[8] == '.') label.erase(8, 1);
  return label.empty() ? "None" : label;
}

std::string TreeHeader(const std::string& searchDrive, const std::string& shownLabel, int count) {
  const int subdirectories = count - 1;
  return searchDrive + " drive   Lable is " + shownLabel + "  " + (subdirectories < 0 ? "" : " ") +
         std::to_string(subdirectories) + " Subs";
}

TreeMove MoveDown(TreeView& view, int count) {
  if (view.selected >= count) return TreeMove::None;
  // The list pages from the last two rows; the very last row pages too, so
  // that the highlight never leaves the box.
  if ((view.offset >= 18 && view.selected + 1 < count) || view.offset >= kListRows) {
    ++view.selected;
    view.offset = 9;
    return TreeMove::Paged;
  }
  ++view.selected;
  ++view.offset;
  return TreeMove::Moved;
}

TreeMove MoveUp(TreeView& view) {
  if (view.selected <= 1) return TreeMove::None;
  if (view.selected == 2 && view.offset == 2) {
    view.selected = 1;
    view.offset = 1;
    return TreeMove::Moved;
  }
  if (view.offset <= 2) {
    --view.selected;
    view.offset = view.selected - 8 >= 1 ? 9 : view.selected;
    return TreeMove::Paged;
  }
  --view.selected;
  --view.offset;
  return TreeMove::Moved;
}

WalkResult BuildTreeTable(std::vector<std::string>& table, const std::string& searchDrive,
                          const dos::Dos& dos) {
  const dos::ReadOnlyWalk readOnce(dos);
  // Names and kinds are all the table needs of an entry.
  const auto search = [&dos](const std::string& pattern) {
    return dos.Find(pattern, 0xFFFF, dos::Dos::FindDetail::NamesOnly);
  };
  const WalkResult walk = WalkTree(table, searchDrive, search);
  SortTree(table, walk.count);
  return walk;
}

}  // namespace quorv::zentrel::tree
