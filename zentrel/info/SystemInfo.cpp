#include <string>

#include "zentrel/info/DiskFigures.h"
#include "zentrel/info/InfoBox.h"
#include "zentrel/info/SystemInfo.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/PaneEntry.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {
namespace {

// Room for a line of the companion between column 29 and the frame.
constexpr std::size_t kLineRoom = 36;

}  // namespace

std::string VersionText(const std::string& item) {
  if (item.size() < 23) return item;
  const std::string trimmed = TrimRight(item);
  const std::size_t from = trimmed.size() < 4 ? 0 : trimmed.size() - 4;
  return "MS-DOS Version " + TrimLeft(trimmed.substr(from));
}

Next SystemInfo(Zentrel& z) {
  ZentrelState& s = z.s;
  Screen& sc = z.screen;
  const int colour = s.AccentColor;
  z.MouseHide();
  sc.CopyPage(kScreenPage, kSavedPage);
  sc.SetPages(kScreenPage, kSavedPage);
  DrawInfoBox(z, 2, 24);
  sc.SetPages(kScreenPage, kScreenPage);
  z.WriteAt(4, 36, "Information", colour, 9);
  z.WriteAt(6, 32, "One moment please ... ", colour, 9);
  if (!CompanionPresent(z, "\\QUORV\\MAVO.EXE")) {
    z.WriteAt(6, 29, "MAVO.EXE file not found! ", colour, 9);
    sc.WriteLine();
  }
  const std::string infoFile(kInfoFile);
  z.link.RunShell("\\QUORV\\MAVO.EXE > " + infoFile);
  z.link.CloseQuietly();
  z.link.RunShell("VER >> " + infoFile);
  z.link.RunShell("CHDIR >> " + infoFile);

  // From here a short or damaged report ends in the closing part.
  z.handler = Handler::SystemInfoReport;
  z.link.OpenInput(kInfoFile);
  z.WriteAt(6, 20, std::string(45, ' '), colour, 9);
  ItemReader items(z.link);
  const DiskCounts counts = ReadDiskCounts(z, items);

  const std::string line5 = items.Next();
  const std::string last6 = line5.size() > 6 ? line5.substr(line5.size() - 6) : line5;
  z.WriteAt(7, 29, line5.substr(0, 12) + TrimLeft(last6), colour, 9);

  ShowDiskResults(z, counts);
  items.Next();  // line 6 is not shown
  z.WriteAt(16, 29, std::string("Mouse available     ") + (s.MousePresent ? "YES" : "NO"), colour,
            9);
  for (int row = 17; row <= 22; ++row) {
    // Cut at the frame: a longer line would overwrite it and wrap.
    z.WriteAt(row, 29, items.Next().substr(0, kLineRoom), colour, 9);
  }
  items.Next();  // the empty line VER writes first
  z.WriteAt(6, 29, VersionText(items.Next()), colour, 9);

  std::string directory = items.Next();
  if (directory.empty()) directory = items.Next();
  z.WriteAt(8, 29, "Drive " + directory.substr(0, 2), colour, 9);
  sc.WriteLine();
  return Next::SystemInfoClose;
}

Next SystemInfoClose(Zentrel& z) {
  return CloseInfoBox(z, 24);
}

}  // namespace quorv::zentrel
