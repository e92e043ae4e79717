#include "zentrel/viewer/BinaryView.h"

#include <algorithm>

#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/NumberItem.h"
#include "zentrel/shell/PopupBox.h"
#include "zentrel/viewer/ControlFilter.h"
#include "zentrel/viewer/ViewActions.h"
#include "zentrel/viewer/ViewFile.h"

namespace quorv::zentrel {
namespace {

constexpr int kRemainingColumn = 60;

// "Remaining" and the count at row 25, column 60, written into the cells
// directly: the cursor stays right behind the last byte shown, so the next
// block continues the stream. A long count is cut at column 80 instead of
// wrapping, which would scroll the whole screen.
void ShowRemaining(Zentrel& z, long long remaining) {
  const std::string text = "Remaining" + NumberItem(remaining) + "    ";
  Page& page = z.screen.page(z.screen.ActivePage());
  const int shown = std::min<int>(static_cast<int>(text.size()), kColumns - kRemainingColumn + 1);
  for (int i = 0; i < shown; ++i)
    page.at(kRows, kRemainingColumn + i) = Cell{static_cast<std::uint8_t>(text[i]), 14, 0};
}

}  // namespace

Next ViewBinary(Zentrel& z) {
  ZentrelState& s = z.s;
  s.ViewKind = ViewKind::Binary;
  PrepareViewScreen(z);
  z.link.OpenInput(s.ViewPath);  // a failure here goes to the error report
  const long long length = z.link.Length();
  // 64 bits, so that files of 2 GB and more count down as well.
  s.ViewRemaining = length;
  z.WriteAt(25, 1, std::string(kBinaryStatus) + "  File size" + NumberItem(length), 14, 0);
  ShowRemaining(z, length);
  z.screen.SetPrintWindow(1, 24);
  z.screen.SetColor(7, 0);
  z.screen.Locate(1, 1);

  // From here a failed read ends the view as if the file had ended.
  z.handler = Handler::ViewerRead;
  for (;;) {
    if (s.ViewRemaining < 0) return Next::BinaryViewEnd;
    const std::string block = z.link.ReadBlock(kBlockSize);
    s.ViewRemaining -= kBlockSize;
    z.screen.Write(ControlFilter(block, ViewKind::Binary));
    if (s.ViewRemaining < 0) return Next::BinaryViewEnd;
    ShowRemaining(z, s.ViewRemaining);
    if (AwaitViewAction(z, false) == ViewAction::Leave) {
      z.link.CloseQuietly();
      s.ViewerActive = false;
      return Next::LeaveViewer;
    }
  }
}

Next BinaryViewEnd(Zentrel& z) {
  ZentrelState& s = z.s;
  z.handler = Handler::ReportError;
  z.link.CloseQuietly();
  z.screen.SetPrintWindow(25, 25);
  z.WriteAt(25, 60, "Remaining 0    ", 14, 0);
  z.screen.SetColor(7, 0);
  z.screen.SetPrintWindow(1, 24);
  z.screen.Locate(24, 80);
  s.ViewerActive = false;
  ShortPause(z, 0.5);
  z.screen.SetPrintWindow(1, 25);
  z.WriteAt(25, 1, kBinaryEndStatus, 14, 0);
  z.console.FlushKeys();
  AwaitEndAction(z, false);
  z.MouseHide();
  return Next::LeaveViewer;
}

}  // namespace quorv::zentrel
