/*
 * Shows four pages of help on the calculator video page and moves between them with PgUp and PgDn
 * until Esc returns to the main menu. Each page is a constant table of row and text pairs.
 * DrawPage clears the page and writes that page's lines, plus a footer naming the keys that work
 * there; page 1 also gets the title. Help keeps only the page number and redraws the whole page on
 * each move. A key that would go before the first page or past the last is ignored.
 */
#include <array>
#include <span>
#include <string_view>

#include "fenworth/Drawing.h"
#include "fenworth/Keys.h"
#include "fenworth/Steps.h"

namespace quorv::fenworth {
namespace {

// PgDn stops at this page and PgUp at page 1, so the page number stays within 1 to 4.
constexpr int kPageCount = 4;

struct HelpLine {
  int row;
  std::string_view text;  // its leading blanks are part of it
};

// Rows need not be contiguous; each line goes to its own row at column 1, and empty entries just
// leave a blank row.
constexpr std::array kPage1 = {
    HelpLine{11, "        This program only deals with principal and interest. For a home"},
    HelpLine{12, "       mortgage add 2% of the selling price divided by 12 for the"},
    HelpLine{13, "       approximate monthly insurance and property tax impounds. Remember"},
    HelpLine{14, "       to add any sales tax or license fee to the purchase amount of an"},
    HelpLine{15, "       automobile."},
    HelpLine{16, ""},
    HelpLine{17, "        If you have any problems using this program please return to"},
    HelpLine{18, "       these instructions for help."},
};

constexpr std::array kPage2 = {
    HelpLine{6, "     MAIN MENU"},
    HelpLine{7, "     Make your selection by moving the arrow with the up and down cursor"},
    HelpLine{8, "     keys and then press ENTER."},
    HelpLine{9, ""},
    HelpLine{10, ""},
    HelpLine{11, "     ACTIVE SCREENS -LOAN .............. Find payment, interest & total."},
    HelpLine{12, "                    -LOAN BY PAYMENT ... Find loan amount, interest & total."},
    HelpLine{13, "                    -EARLY PAYOFF ...... Find amount needed to payoff loan."},
    HelpLine{14, "                    -SAVINGS INTEREST .. Find interest & total saved."},
    HelpLine{15, ""},
    HelpLine{16, "     -HELP .. List instructions."},
    HelpLine{17, "     -QUIT .. Exit Fenworth."},
};

constexpr std::array kPage3 = {
    HelpLine{3, "     -START AGAIN"},
    HelpLine{4, "     Pressing the TAB key will clear the amounts and start again at the"},
    HelpLine{5, "     beginning of the current active screen."},
    HelpLine{6, ""},
    HelpLine{7, "     -CALCULATOR"},
    HelpLine{8, "     Pressing the F1 key will pop-up the calculator without disturbing"},
    HelpLine{9, "     the selection you are presently using. Pressing ESC will leave the"},
    HelpLine{10, "     calculator and return to where you left."},
    HelpLine{11, ""},
    HelpLine{12, "        -While active"},
    HelpLine{13, "     Use as you would most any calculator by typing the number and the"},
    HelpLine{14, "     (+,-,*,or /) then typing the next number and then press (= or ENTER)"},
    HelpLine{15, "     for the answer or (%) for the percentage. The (+,-,*,or /) are"},
    HelpLine{16, "     highlighted when used in the calculation. Press F1 to clear the"},
    HelpLine{17, "     calculator. Use the cursor keys to move the location of the"},
    HelpLine{18, "     calculator."},
    HelpLine{19, ""},
    HelpLine{20, "        -Example"},
    HelpLine{21, "     Type (5 * 20 =) and 100 will be displayed."},
    HelpLine{22, "     Type (100 + 6 %) and 106 will be displayed."},
};

constexpr std::array kPage4 = {
    HelpLine{6, "     -MAIN MENU"},
    HelpLine{7, "     Pressing the END key at the beginning or the end of the present"},
    HelpLine{8, "     active screen will exit to the main menu."},
    HelpLine{9, ""},
    HelpLine{10, "     -CHANGE ITEM"},
    HelpLine{11, "     Pressing the HOME key at the end of the present active screen will"},
    HelpLine{12, "     produce an arrow on the left side of the screen to select the item"},
    HelpLine{13, "     to change by using the up and down cursor keys and then press"},
    HelpLine{14, "     ENTER."},
    HelpLine{15, ""},
    HelpLine{16, "     -PRINTER"},
    HelpLine{17, "     Pressing the F2 key after completing the present active screen will"},
    HelpLine{18, "     printout the amounts on a printer. Be sure printer is on."},
};

// The first footer offers only PG DN, the middle one both keys and the last only PG UP, matching
// what Help accepts on those pages.
constexpr std::string_view kFirstFooter =
    "                ESC for menu                 PG DN for next page";
constexpr std::string_view kMiddleFooter =
    "     ESC for menu       PG UP for previous page       PG DN for next page";
constexpr std::string_view kLastFooter =
    "               ESC for menu               PG UP for previous page";

// Title, footer and background are cyan on blue, the text yellow on blue
// (background 9 shows as 1).
void DrawPage(Screen& screen, int page) {
  screen.SetPages(kCalculatorPage, kCalculatorPage);
  screen.SetColor(3, 9);
  screen.ClearScreen();
  // Page 1's lines and the middle footer are the defaults; each case replaces only what differs
  // for its page.
  std::span<const HelpLine> lines = kPage1;
  std::string_view footer = kMiddleFooter;
  switch (page) {
    case 1:
      WriteAt(screen, 4, 33, "FENWORTH", 3, 9);
      footer = kFirstFooter;
      break;
    case 2:
      lines = kPage2;
      break;
    case 3:
      lines = kPage3;
      break;
    // Page 4 lands here, as would any number other than 1 to 3, so a bad page number still draws a
    // valid page.
    default:
      lines = kPage4;
      footer = kLastFooter;
      break;
  }
  screen.SetColor(14, 9);
  for (const HelpLine& line : lines) {
    screen.Locate(line.row, 1);
    screen.WriteLine(line.text);  // a whole line: row 24 at most, so nothing scrolls
  }
  // The footer goes on row 24, below the highest text row used, which is 22 on page 3.
  WriteAt(screen, 24, 1, footer, 3, 9);
}

}  // namespace

Next Help(Fenworth& ctx) {
  // Help always opens on page 1, whichever page was shown last time.
  int page = 1;
  DrawPage(ctx.screen, page);
  for (;;) {
    const std::string key = ctx.console.ReadKey();
    if (key.empty()) {
      ctx.console.WaitForInput();  // no clock here: sleep until a key
    } else if (key == kEsc) {
      return Next::ReturnToMainMenu;
    } else if ((key == kPgDn && page < kPageCount) || (key == kPgUp && page > 1)) {
      page += key == kPgDn ? 1 : -1;
      DrawPage(ctx.screen, page);
    }
  }
}

}  // namespace quorv::fenworth
