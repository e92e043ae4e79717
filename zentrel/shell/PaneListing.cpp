#include "zentrel/shell/PaneListing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string_view>

#include "platform/dos/DosError.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/Navigation.h"
#include "zentrel/shell/NumberItem.h"
#include "zentrel/shell/PathJoin.h"
#include "zentrel/shell/SortPane.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {
namespace {

void BlankPaneRows(Zentrel& z, int column, int fromRow, int toRow) {
  const std::string blanks(kShownWidth, ' ');
  for (int row = fromRow; row <= toRow; ++row) {
    z.screen.Locate(row, column);
    z.screen.Write(blanks);
  }
}

// A number as a print item: sign position, digits, one trailing blank.
std::string ListerCommand(const ZentrelState& s, const std::string& path) {
  const std::string pattern = JoinPath(path, "*.*");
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

void StoreLine(std::vector<PaneEntry>& entries, std::size_t i, std::string_view line) {
  // A listing with lines shorter than the lister's own needs more slots than
  // its length promised; grow instead of running off the end.
  if (i >= entries.size()) {
    if (i + 23 > static_cast<std::size_t>(kMostSlots))
      throw DosError(dos::kOutOfStringSpace, "listing too large");
    entries.resize(i + 23, BlankEntry());
  }
  FillEntry(entries[i], line);
}

// The lines of a listing file read whole, as the file's ReadLine would give
// them: a line ends at CR, LF or CR LF, the last may lack its end; reading
// past the end fails with 62.
class ListingLines {
  // Where the line from `from` ends: the first CR or LF, else the end. Looked
  // for a short stretch at a time, so that a file with only one kind of line
  // end costs no more than one with both.
  static std::size_t LineEnd(std::string_view text, std::size_t from) {
    constexpr std::size_t kStretch = 128;
    for (std::size_t at = from; at < text.size(); at += kStretch) {
      const std::size_t length = std::min(kStretch, text.size() - at);
      const char* start = text.data() + at;
      const auto* cr = static_cast<const char*>(std::memchr(start, '\r', length));
      const std::size_t before = cr ? static_cast<std::size_t>(cr - start) : length;
      const auto* lf = static_cast<const char*>(std::memchr(start, '\n', before));
      if (lf) return at + static_cast<std::size_t>(lf - start);
      if (cr) return at + before;
    }
    return text.size();
  }

 public:
  ListingLines(std::string text, std::string name)
      : text_(std::move(text)), name_(std::move(name)) {}
  bool AtEnd() const { return at_ == text_.size(); }
  std::string_view Next() {
    if (AtEnd()) throw DosError(dos::kInputPastEnd, name_);
    const std::string_view text(text_);
    const std::size_t end = LineEnd(text, at_);
    const std::string_view line = text.substr(at_, end - at_);
    at_ = std::min(end + 1, text.size());
    if (end < text.size() && text[end] == '\r' && at_ < text.size() && text[at_] == '\n') ++at_;
    return line;
  }

 private:
  std::string text_;
  std::string name_;
  std::size_t at_ = 0;
};

}  // namespace

Next ListBothPanes(Zentrel& z) {
  z.s.LoadPane.reset();
  z.s.DiskNotReadySeen = false;
  z.s.LoadPane = PaneSide::Left;
  return Next::ListPane;
}

Next ListPane(Zentrel& z) {
  ZentrelState& s = z.s;
  const PaneSide side = s.LoadPane.value_or(PaneSide::Left);
  PaneRef pane = Pane(s, side);
  const int c = pane.FirstColumn;

  BlankPaneRows(z, c, 3, 23);
  z.screen.Locate(3, c);
  z.screen.ShowCursor(false);
  if (s.LeftPath.empty()) s.LeftPath = s.StartDrive + "\\";
  if (s.RightPath.empty()) s.RightPath = s.StartDrive + "\\QUORV";
  z.handler = Handler::ReportError;

  z.screen.SetPages(kScratchPage, kScreenPage);
  s.ProbeActive = true;
  pane.Summary.clear();
  z.link.ListingProbe(TrimLeft(pane.Path));
  s.ProbeActive = false;

  s.ListingBusy = true;
  s.LeftPath = TrimRight(s.LeftPath);
  s.RightPath = TrimRight(s.RightPath);
  const std::string path = pane.Path;
  z.link.RunShell(ListerCommand(s, path));

  z.screen.SetPages(kScreenPage, kScreenPage);
  z.WriteAt(3, c, path.substr(0, kShownWidth), 2, 0);
  pane.ListedPath = path;
  z.WriteAt(4, c, "One moment please . . . ", 23, 0);
  z.screen.Locate(24, 1);
  s.ListingBusy = false;
  z.screen.SetColor(3, 0);
  z.screen.Locate(4, c);

  const std::string listingFile = s.InstallDir + "\\DIRFILE.DAT";
  z.link.OpenInput(listingFile);
  std::vector<PaneEntry>& e = pane.Entries;
  std::string text;
  try {
    const long length = z.link.Length();
    e.assign(SlotsFor(length), BlankEntry());
    // The whole file in one read; the records are filled from it in place.
    text = z.link.ReadBlock(static_cast<std::size_t>(length));
    while (!z.link.AtEnd()) text += z.link.ReadBlock(kEntryWidth * 1024);  // it grew meanwhile
  } catch (const std::bad_alloc&) {
    throw DosError(dos::kOutOfMemory);
  }
  ListingLines lines(std::move(text), listingFile);
  std::size_t i = 1;
  do {
    StoreLine(e, i, lines.Next());
  } while (IsBlank(e[i]));
  if (IsSelfLine(e[i])) {
    StoreLine(e, i, lines.Next());
    if (IsParentLine(e[i])) e[i] = ParentEntryFrom(e[i]);
  }
  while (!lines.AtEnd()) StoreLine(e, ++i, lines.Next());
  pane.Summary = ListingTotalOf(e[i]);
  e[i] = BlankEntry();
  pane.Count = static_cast<int>(i) - 1;
  z.link.Close();
  // The listing is done: a later "file not found" (a file deleted from
  // outside) is an error to report, not an empty directory to show.
  s.ErrorContext = ErrorContext::None;

  z.WriteAt(23, c, "File(s)" + NumberItem(pane.Count), 2, 0);
  z.screen.Locate(23, c + 18);
  z.screen.Write(pane.Summary);
  z.WriteAt(23, c + 18, "T", 7, 0);

  if (s.SortOn == 1) SortEntries(e, pane.Count);

  z.WriteAt(4, c, std::string(kShownWidth, ' '), 3, 0);
  for (int row = 4; row <= 22; ++row) {
    z.screen.Locate(row, c);
    z.screen.Write(ShownTextOf(EntryAt(s, side, row - 3)));
  }

  s.PrevRow = s.CurRow = 4;
  s.PrevIndex = s.CurIndex = 1;
  pane.SavedRow = 4;
  pane.SavedIndex = 1;

  if (s.LoadPane == PaneSide::Left && !s.LoadOnlyOne) {
    s.LoadPane = PaneSide::Right;
    return Next::ListPane;
  }
  if (s.LoadPane == PaneSide::Right) s.LoadPane.reset();
  return Next::RedrawHighlight;
}

Next ShowEmptyPane(Zentrel& z) {
  ZentrelState& s = z.s;
  const PaneSide emptied = (s.ActivePane == PaneSide::Right || s.LoadPane == PaneSide::Right)
                               ? PaneSide::Right
                               : PaneSide::Left;
  PaneRef pane = Pane(s, emptied);
  const int c = pane.FirstColumn;

  s.ErrorContext = ErrorContext::None;
  z.screen.SetPages(kScreenPage, kScreenPage);
  z.screen.SetColor(3, 0);
  BlankPaneRows(z, c, 3, 23);
  z.screen.Locate(4, c);
  pane.Count = 1;
  s.CurIndex = s.PrevIndex = pane.SavedIndex = 1;
  s.CurRow = s.PrevRow = pane.SavedRow = 4;
  z.WriteAt(3, c, pane.Path.substr(0, kShownWidth), 2, 0);  // a long path stays in its pane
  z.WriteAt(23, c, "0 File(s)", 2, 0);
  pane.Entries.assign(23, BlankEntry());

  if (emptied == PaneSide::Left && !s.LoadOnlyOne) {
    s.LoadPane = PaneSide::Right;
    return Next::ListPane;
  }
  return Next::RedrawHighlight;
}

int ProbeSubdirectories(Zentrel& z, const std::string& dir) {
  z.link.RunShell("\\QUORV\\ZR " + dir + "\\*.* > \\QUORV\\DIRFILE.DAT");
  z.link.OpenInput("\\QUORV\\DIRFILE.DAT");
  int subdirCount = 0;
  while (!z.link.AtEnd()) {
    const PaneEntry line = EntryFromLine(z.link.ReadLine());
    if (IsDirectory(line) && !IsDotDirectory(line)) {
      subdirCount = 1;
      break;
    }
  }
  z.link.Close();
  return subdirCount;
}

}  // namespace quorv::zentrel
