#include "platform/command/DriveProbe.h"

#include <string>

#include "platform/Page.h"
#include "platform/Screen.h"
#include "platform/dos/Dos.h"

namespace quorv {
namespace {

constexpr int kEntriesPerRow = 4;
// Lines enough to reach the bottom from any row and then scroll every row of
// the page through once.
constexpr std::size_t kRowsKept = 2 * kRows + 5;
constexpr std::size_t kEntryWidth = 18;

// "NAME    .EXT" and "<DIR>" as the listing service shows an entry.
std::string EntryText(const dos::FindEntry& entry) {
  std::string text = entry.Base();
  text.resize(8, ' ');
  const std::string extension = entry.Extension();
  text += extension.empty() && entry.name.starts_with('.') ? " " : ".";
  text += extension;
  text.resize(12, ' ');
  if (entry.IsDirectory()) text += "<DIR> ";
  text.resize(kEntryWidth, ' ');
  return text;
}

}  // namespace

void DriveProbe(Screen& screen, const dos::Dos& dos, std::string_view path, ProbeListing listing) {
  while (!path.empty() && (path.front() == ' ' || path.front() == '\t')) path.remove_prefix(1);
  const std::string pattern = dos.ListingPattern(path);
  constexpr std::uint16_t kEveryKind = dos::kAttrHidden | dos::kAttrSystem | dos::kAttrDirectory;
  std::vector<dos::FindEntry> entries;
  if (listing == ProbeListing::Summary) {
    if (!dos.AnyMatch(pattern, kEveryKind)) throw DosError(dos::kFileNotFound, pattern);
  } else {
    entries = dos.Find(pattern, kEveryKind, dos::Dos::FindDetail::NamesOnly);
    if (entries.empty()) throw DosError(dos::kFileNotFound, pattern);
  }

  const std::size_t cut = pattern.find_last_of("\\/:");
  const std::string directory = pattern.substr(0, cut + 1);
  const dos::ResolvedPath where =
      dos.Resolve(directory.empty() || directory.ends_with(':') ? directory + "." : directory);
  const dos::DiskGeometry free = dos.DiskFree(where.drive);
  const std::uint32_t freeBytes = std::uint32_t{free.freeClusters} *
                                  std::uint32_t{free.sectorsPerCluster} *
                                  std::uint32_t{free.bytesPerSector};
  if (listing == ProbeListing::Summary) {
    screen.WriteLine(where.dosPath);
    screen.WriteLine(" " + std::to_string(freeBytes) + " Bytes free");
    return;
  }

  // Rows that scroll off the page before the listing ends are never seen, and
  // once every row has scrolled through, the page no longer depends on what it
  // held before: a long listing writes only its last rows.
  const std::size_t rows = (entries.size() + kEntriesPerRow - 1) / kEntriesPerRow;
  const std::size_t skippedRows = rows > kRowsKept ? rows - kRowsKept : 0;
  if (skippedRows == 0) screen.WriteLine(where.dosPath);
  int column = 0;
  for (std::size_t i = skippedRows * kEntriesPerRow; i < entries.size(); ++i) {
    const dos::FindEntry& entry = entries[i];
    screen.Write(EntryText(entry));
    if (++column == kEntriesPerRow) {
      screen.WriteLine();
      column = 0;
    }
  }
  if (column != 0) screen.WriteLine();
  screen.WriteLine(" " + std::to_string(freeBytes) + " Bytes free");
}

}  // namespace quorv
