#include <cmath>
#include <new>

#include "platform/dos/DosError.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/SortPane.h"
#include "zentrel/shell/Steps.h"

namespace quorv::zentrel {
namespace {

const std::string kDotLine = kDirMarker + "     . ";
const std::string kDotDotLine = kDirMarker + "     ..";

void BlankPaneRows(Zentrel& z, int column, int fromRow, int toRow) {
  const std::string blanks(kShownWidth, ' ');
  for (int row = fromRow; row <= toRow; ++row) {
    z.screen.Locate(row, column);
    z.screen.Write(blanks);
  }
}

// A number as a print item: sign position, digits, one trailing blank.
std::string PrintedNumber(long n) {
  return (n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n) + " ";
}

std::string ListerCommand(const ZentrelState& s, const std::string& path) {
  const std::string pattern = path.ends_with('\\') ? path + "*.*" : path + "\\*.*";
  return "\\QUORV\\ZR " + pattern + " > " + s.StartDrive + "\\QUORV\\DIRFILE.DAT";
}

// The most records a pane holds; a listing that needs more is reported as
// too large instead of exhausting the machine's memory.
constexpr long kMostSlots = 1L << 21;

// Slots for a listing file of the given length: one per 46 bytes, 22 spare.
std::size_t SlotsFor(long length) {
  const long n = std::lrint(static_cast<double>(length) / kEntryWidth) - 1;  // halves to even
  if (n + 23 > kMostSlots) throw DosError(dos::kOutOfStringSpace, "listing too large");
  return static_cast<std::size_t>(std::max(0L, n) + 23);
}

void StoreLine(std::vector<PaneEntry>& entries, std::size_t i, const std::string& line) {
  // A listing with lines shorter than the lister's own needs more slots than
  // its length promised; grow instead of running off the end.
  if (i >= entries.size()) {
    if (i + 23 > static_cast<std::size_t>(kMostSlots))
      throw DosError(dos::kOutOfStringSpace, "listing too large");
    entries.resize(i + 23, BlankEntry());
  }
  entries[i] = EntryFromLine(line);
}

}  // namespace

Next ListBothPanes(Zentrel& z) {
  z.s.LoadPane = 0;
  z.s.DiskNotReadySeen = 0;
  z.s.LoadPane = 1;
  return Next::ListPane;
}

Next ListPane(Zentrel& z) {
  ZentrelState& s = z.s;
  PaneRef pane = Pane(s, s.LoadPane);
  const int c = pane.FirstColumn;

  BlankPaneRows(z, c, 3, 23);
  z.screen.Locate(3, c);
  z.screen.ShowCursor(false);
  if (s.LeftPath.empty()) s.LeftPath = s.StartDrive + "\\";
  if (s.RightPath.empty()) s.RightPath = s.StartDrive + "\\QUORV";
  z.handler = Handler::ReportError;

  z.screen.SetPages(3, 0);
  s.ProbeActive = 1;
  pane.Summary.clear();
  z.dos.DriveProbe(TrimLeft(pane.Path));
  s.ProbeActive = 0;

  s.ListingBusy = 1;
  s.LeftPath = TrimRight(s.LeftPath);
  s.RightPath = TrimRight(s.RightPath);
  const std::string path = pane.Path;
  z.dos.RunShell(ListerCommand(s, path));

  z.screen.SetPages(0, 0);
  z.WriteAt(3, c, path.substr(0, kShownWidth), 2, 0);
  pane.ListedPath = path;
  z.WriteAt(4, c, "One moment please . . . ", 23, 0);
  z.screen.Locate(24, 1);
  s.ListingBusy = 0;
  z.screen.SetColor(3, 0);
  z.screen.Locate(4, c);

  z.dos.OpenInput(s.InstallDir + "\\DIRFILE.DAT");
  std::vector<PaneEntry>& e = pane.Entries;
  try {
    e.assign(SlotsFor(z.dos.Length()), BlankEntry());
  } catch (const std::bad_alloc&) {
    throw DosError(dos::kOutOfMemory);
  }
  std::size_t i = 1;
  do {
    StoreLine(e, i, z.dos.ReadLine());
  } while (IsBlank(e[i]));
  if (e[i].substr(0, 12) == kDotLine) {
    StoreLine(e, i, z.dos.ReadLine());
    if (e[i].substr(0, 12) == kDotDotLine)
      e[i] = kDirMarker + "     " + kUpArrow + "    " + e[i].substr(15);
  }
  while (!z.dos.AtEnd()) StoreLine(e, ++i, z.dos.ReadLine());
  pane.Summary = e[i].substr(0, 21);
  e[i] = BlankEntry();
  pane.Count = static_cast<int>(i) - 1;
  z.dos.Close();
  // The listing is done: a later "file not found" (a file deleted from
  // outside) is an error to report, not an empty directory to show.
  s.ErrorContext = 0;

  z.WriteAt(23, c, "File(s)" + PrintedNumber(pane.Count), 2, 0);
  z.screen.Locate(23, c + 18);
  z.screen.Write(pane.Summary);
  z.WriteAt(23, c + 18, "T", 7, 0);

  if (s.SortOn == 1) SortEntries(e, pane.Count);

  z.WriteAt(4, c, std::string(kShownWidth, ' '), 3, 0);
  for (int row = 4; row <= 22; ++row) {
    z.screen.Locate(row, c);
    z.screen.Write(std::string_view(EntryAt(s, s.LoadPane, row - 3)).substr(0, kShownWidth));
  }

  s.PrevRow = s.CurRow = 4;
  s.PrevIndex = s.CurIndex = 1;
  pane.SavedRow = 4;
  pane.SavedIndex = 1;

  if (s.LoadPane == 1 && s.LoadOnlyOne == 0) {
    s.LoadPane = 2;
    return Next::ListPane;
  }
  if (s.LoadPane == 2) s.LoadPane = 0;
  return Next::RedrawHighlight;
}

Next ShowEmptyPane(Zentrel& z) {
  ZentrelState& s = z.s;
  const int emptied = (s.ActivePane == 2 || s.LoadPane == 2) ? 2 : 1;
  PaneRef pane = Pane(s, emptied);
  const int c = pane.FirstColumn;

  s.ErrorContext = 0;
  z.screen.SetPages(0, 0);
  z.screen.SetColor(3, 0);
  BlankPaneRows(z, c, 3, 23);
  z.screen.Locate(4, c);
  pane.Count = 1;
  s.CurIndex = s.PrevIndex = pane.SavedIndex = 1;
  s.CurRow = s.PrevRow = pane.SavedRow = 4;
  z.WriteAt(3, c, pane.Path.substr(0, kShownWidth), 2, 0);  // a long path stays in its pane
  z.WriteAt(23, c, "0 File(s)", 2, 0);
  pane.Entries.assign(23, BlankEntry());

  if (emptied == 1 && s.LoadOnlyOne == 0) {
    s.LoadPane = 2;
    return Next::ListPane;
  }
  return Next::RedrawHighlight;
}

int ProbeSubdirectories(Zentrel& z, const std::string& dir) {
  z.dos.RunShell("\\QUORV\\ZR " + dir + "\\*.* > \\QUORV\\DIRFILE.DAT");
  z.dos.OpenInput("\\QUORV\\DIRFILE.DAT");
  int subdirCount = 0;
  while (!z.dos.AtEnd()) {
    const PaneEntry line = EntryFromLine(z.dos.ReadLine());
    if (IsDirectory(line) && line[10] != '.') {
      subdirCount = 1;
      break;
    }
  }
  z.dos.Close();
  return subdirCount;
}

}  // namespace quorv::zentrel
