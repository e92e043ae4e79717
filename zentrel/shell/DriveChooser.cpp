/*
 * Runs the F6 drive box as a chain of steps, each returning the Next one. ChooseDrive saves the
 * screen to kSavedPage, draws the box and waits for a letter, Esc or a click. A picked letter
 * becomes NewDrivePath as that drive's root. ProbeChosenDrive probes it through Probe, which shows
 * the saved page while the link works with kScratchPage as the drawing page. ListChosenDrive then
 * blanks the active pane and hands that pane alone to ListPane.
 */
#include "zentrel/shell/DriveChooser.h"
#include "zentrel/shell/DoubleFrame.h"

#include <optional>

#include "platform/Console.h"
#include "platform/dos/DosError.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/shell/KeyOrClick.h"
#include "zentrel/shell/PopupBox.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {
namespace {

constexpr int kTop = 10;
constexpr int kBottom = 16;
constexpr int kLeft = 24;
constexpr int kRight = 57;
constexpr int kLetterRow = 14;
constexpr int kFirstLetterColumn = 35;  // A; then every third column up to E

void DrawBox(Zentrel& z) {
  Screen& sc = z.screen;
  const std::string blank(33, ' ');
  // Each row is 33 characters written from column 24, so it starts on the frame's left side, and
  // the frame drawn afterwards covers that cell. The letter row lands on row 14 with A at column
  // 24 + 11 = 35, B at 38 and so on up to E at 47.
  const std::string_view rows[] = {blank, "          Chose new drive        ", blank,
                                   "           A  B  C  D  E         ", blank};
  sc.SetColor(2, 0);
  for (int i = 0; i < 5; ++i) {
    sc.Locate(kTop + 1 + i, kLeft);
    sc.Write(rows[i]);
  }
  sc.SetColor(4, 0);
  DrawDoubleFrame(sc, {kTop, kLeft, kBottom, kRight});
}

// The letter a key or a click picks, 0 for Esc or a click outside the box,
// or nothing yet.
std::optional<char> DriveOfKey(const std::string& key) {
  if (key.size() == 1) {
    // Lower-case a to e are moved up by 32 to their capitals, so "c" gives 'C'. Any other key, f
    // included, comes back as nothing and the wait goes on.
    const char upper = (key[0] >= 'a' && key[0] <= 'e') ? static_cast<char>(key[0] - 32) : key[0];
    if (upper >= 'A' && upper <= 'E') return upper;
    if (key[0] == '\x1b') return '\0';
  }
  return std::nullopt;
}

std::optional<char> DriveOfClick(int row, int column) {
  // A click inside the frame but off the five letter cells gives nothing, so the box stays. Row
  // 14, column 41 gives 'A' + 2, that is 'C'.
  if (row < kTop || row > kBottom || column < kLeft || column > kRight) return '\0';
  for (int i = 0; i < 5; ++i)
    if (row == kLetterRow && column == kFirstLetterColumn + 3 * i)
      return static_cast<char>('A' + i);
  return std::nullopt;
}

char WaitForDrive(Zentrel& z) {
  return AwaitKeyOrClick(z, [](const KeyOrClick& input) {
    return input.IsClick() ? DriveOfClick(input.row, input.column) : DriveOfKey(input.key);
  });
}

void Probe(Zentrel& z) {
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.screen.SetPages(kScratchPage, kScreenPage);
  z.link.DriveProbe(TrimLeft(z.s.NewDrivePath));
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.screen.SetPages(kScreenPage, kScreenPage);
}

}  // namespace

Next ChooseDrive(Zentrel& z) {
  ZentrelState& s = z.s;
  z.screen.ShowCursor(false);
  z.MouseHide();
  z.screen.CopyPage(kScreenPage, kSavedPage);
  z.screen.SetPages(kScreenPage, kSavedPage);
  z.screen.SetPrintWindow(1, 25);
  DrawBox(z);
  z.screen.SetPages(kScreenPage, kScreenPage);
  ShortPause(z, 0.3);
  z.console.FlushKeys();
  z.MouseShow(2);

  const char drive = WaitForDrive(z);
  if (drive == '\0') return Next::ClosePopup;
  s.NewDrivePath = std::string{drive, ':', '\\'};
  z.MouseHide();
  s.ErrorContext = ErrorContext::PaneLoad;
  s.LoadOnlyOne = true;
  return Next::ProbeChosenDrive;
}

Next ProbeChosenDrive(Zentrel& z) {
  z.handler = Handler::DriveChooserProbe;
  Probe(z);
  z.handler = Handler::ReportError;
  return Next::ListChosenDrive;
}

Next ProbeChosenDriveAgain(Zentrel& z) {
  z.handler = Handler::ReportError;
  Probe(z);
  return Next::ListChosenDrive;
}

Next DriveChooserProbeFailed(Zentrel& z, int errorNumber) {
  z.handler = Handler::ReportError;
  // Nothing on the disk is no failure: the listing shows the empty pane.
  if (errorNumber == dos::kFileNotFound) return Next::ListChosenDrive;
  return Next::ProbeChosenDriveAgain;
}

Next ListChosenDrive(Zentrel& z) {
  ZentrelState& s = z.s;
  PaneRef pane = ActivePaneRef(s);
  z.screen.CopyPage(kSavedPage, kScreenPage);
  z.screen.SetPages(kScreenPage, kScreenPage);
  pane.Path = s.NewDrivePath;
  pane.ListedPath = s.NewDrivePath;
  z.screen.SetColor(3, 0);
  for (int row = 3; row <= 23; ++row) {
    z.screen.Locate(row, pane.FirstColumn);
    z.screen.Write(std::string(kShownWidth, ' '));
  }
  z.screen.Locate(4, pane.FirstColumn);
  s.LoadPane = s.ActivePane;
  return Next::ListPane;
}

}  // namespace quorv::zentrel
