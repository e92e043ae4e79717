/*
 * Shows the two F1 help pages full-screen over a copy of the screen kept in kSavedPage. ShowHelp
 * loops: it draws page one and waits in AwaitPage for Esc, PgDn or a click on a row-25 zone. The
 * other-page choice draws page two, whose own other-page choice goes round the loop to page one
 * again. A close on either page restores the saved screen and returns AfterHighlight.
 */
#include "zentrel/shell/Help.h"

#include <array>
#include <optional>
#include <string_view>

#include "platform/InputEvent.h"
#include "zentrel/shell/KeyOrClick.h"
#include "zentrel/shell/PopupBox.h"
#include "zentrel/shell/VideoPages.h"

namespace quorv::zentrel {
namespace {

using HelpLines = std::array<std::string_view, 21>;

// Twenty-one lines written from row 3 fill rows 3 to 23, leaving row 24 clear above the bottom
// line on row 25.
constexpr HelpLines kPageOne{
    "      F1 Help . . . Display help listing.",
    "      F2 Copy . . . Copy the highlighted file to the opposite directory or",
    "                    copy all files form the highlighted directory to the",
    "                    opposite directory.",
    "      F3 Rename . . Rename the highlighted file or directory.",
    "      F4 Move . . . Move the highlighted file to the opposite directory.",
    "      F5 Erase  . . Erase the highlighted file.",
    "      F6 Drive  . . Change the highlighted directory listing to the selected",
    "                    drive's root directory.",
    "      F7 MkDir  . . Make a new subdirectory in the highlighted directory.",
    "      F8 RmDir  . . Remove the highlighted subdirectory.",
    "      F9 Shell  . . Shell to DOS to perform DOS commands, then type EXIT",
    "                    to return to Zentrel.",
    "      F10 Sort  . . Set sort on/off.",
    "      ESC . . . . . List exit options.",
    "      CTRL F1 . . . List computer and disk information.",
    "      CTRL F2 . . . Large file copy from hard to floppy drive.",
    "      ALT F2  . . . Group copy selected files to opposite directory.",
    "      ALT F5  . . . Group erase selected files.",
    "      ALT F1  . . . Display highlighted file on the screen.",
    "      TAB . . . . . Retrive and display the highlighted directory tree.",
};
constexpr std::string_view kPageOneBottom =
    "      ESC to return                                     PG DN for next page";

constexpr HelpLines kPageTwo{
    "      A or a  . . . Display the highlighted file's attributes.",
    "      T or t  . . . Display the highlighted directory's disk space.",
    "      Arrow up  . . Move the highlighter up one line.",
    "      Arrow down  . Move the highlighter down one line.",
    "      Arrow left  . Move the highlighter to the left directory.",
    "      Arrow right . Move the highlighter to the right directory.",
    "      PG UP . . . . Move the highlighter up one half of a page listing.",
    "      PG DN . . . . Move the highlighter down one half of a page listing.",
    "      HOME  . . . . Move the highlighter to the beginning of the list.",
    "      END . . . . . Move the highlighter to the end of the list.",
    "      ENTER . . . . On a directory will change the listed directory to the",
    "                    highlighted directory.",
    "      ENTER . . . . On a file with an extension of BAT, COM, or EXE will",
    "                    execute that file.",
    "",
    "",
    "        If using a mouse the left mouse button is used to locate the",
    "        file to be highlighted. The right mouse button is used as the",
    "        ENTER key when the mouse cursor is located on a highlighted",
    "        file. The right mouse button is also used to execute a function",
    "        when the mouse cursor is located on that function.",
};
constexpr std::string_view kPageTwoBottom =
    "      ESC to return       PG UP for previous page                          ";

// Row 25 of a page: where "ESC to return", the other page's words lie.
struct Zone {
  int first;
  int last;
};
// Each zone spans its words in the bottom line. Six spaces and then "ESC to return" put 13
// characters at columns 7 to 19. "PG UP for previous page" has 23 characters, at 27 to 49, and "PG
// DN for next page" has 19, at 57 to 75.
constexpr Zone kCloseZone{7, 19};
constexpr Zone kPreviousZone{27, 49};  // page 2 only
constexpr Zone kNextZone{57, 75};      // page 1 only

enum class HelpAction { Close, OtherPage };

// Clears the whole screen before each page, so nothing of the other page or of the panes shows
// through.
void DrawPage(Zentrel& z, const HelpLines& lines, std::string_view bottom) {
  Screen& sc = z.screen;
  sc.SetColor(7, 0);
  sc.ClearScreen();
  z.WriteAt(1, 30, "Zentrel Help", 2, 0);
  sc.SetColor(7, 0);
  sc.Locate(3, 2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The last line ends without a line end.
    if (i + 1 < lines.size())
      sc.WriteLine(lines[i]);
    else
      sc.Write(lines[i]);
  }
  z.WriteAt(25, 1, bottom, 3, 0);
}

// Waits on a page for Esc, the key to the other page, or a click on row 25.
HelpAction AwaitPage(Zentrel& z, std::uint8_t otherPageScan, Zone otherPageZone) {
  return AwaitKeyOrClick(z, [&](const KeyOrClick& input) -> std::optional<HelpAction> {
    const std::string& key = input.key;
    if (key == "\x1b") return HelpAction::Close;
    // key[1] is cast to an unsigned byte before the comparison, so a scan code above 127 still
    // matches where char is signed.
    if (key.size() == 2 && key[0] == '\0' && static_cast<std::uint8_t>(key[1]) == otherPageScan)
      return HelpAction::OtherPage;
    // A click elsewhere gives nothing, and AwaitKeyOrClick then waits for fresh input rather than
    // looking again at once.
    if (!input.IsClick() || input.row != 25) return std::nullopt;
    const int column = input.column;
    if (column >= kCloseZone.first && column <= kCloseZone.last) return HelpAction::Close;
    if (column >= otherPageZone.first && column <= otherPageZone.last) return HelpAction::OtherPage;
    return std::nullopt;
  });
}

}  // namespace

Next ShowHelp(Zentrel& z) {
  z.MouseHide();
  // The screen is copied before the first page is drawn, and the copy is put back once the loop
  // ends.
  z.screen.CopyPage(kScreenPage, kSavedPage);
  for (;;) {
    z.MouseHide();
    DrawPage(z, kPageOne, kPageOneBottom);
    // Keys typed before this page appeared are dropped before it starts waiting.
    z.console.FlushKeys();
    z.MouseShow(2);
    ShortPause(z, 0.5);
    // Only a close leaves the loop; the other-page choice falls through to page two.
    if (AwaitPage(z, scan::PgDn, kNextZone) == HelpAction::Close) break;

    z.MouseHide();
    DrawPage(z, kPageTwo, kPageTwoBottom);
    z.console.FlushKeys();
    z.MouseShow();
    ShortPause(z, 0.5);
    // The other-page choice here goes back round the loop and draws page one again.
    if (AwaitPage(z, scan::PgUp, kPreviousZone) == HelpAction::Close) break;
  }
  z.MouseHide();
  z.screen.ClearScreen();
  z.screen.CopyPage(kSavedPage, kScreenPage);
  ShortPause(z, 0.5);
  return Next::AfterHighlight;
}

}  // namespace quorv::zentrel
