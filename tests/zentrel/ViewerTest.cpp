/*
 * Checks the file viewer: the control-character filter, the splitting of a file into lines and
 * pieces, the text and binary views, and the choice box that opens them. Each check drives the
 * program through the harness with scripted keys, mouse events and idle time. ViewHarness puts one
 * file, VIEW.DAT, on C: and moves the bar onto it, so every view check starts the same way.
 * PaneScreen gives the screen to compare against once a view or the box is left. The text view
 * adds one line per Space or left click, and the binary view shows blocks of 1840 bytes with a
 * Remaining count on row 25.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/InputEvent.h"
#include "tests/zentrel/ViewerKit.h"
#include "tests/zentrel/ZentrelHarness.h"
#include "zentrel/shell/DosLink.h"
#include "zentrel/viewer/BinaryView.h"
#include "zentrel/viewer/ControlFilter.h"
#include "zentrel/viewer/TextLines.h"
#include "zentrel/viewer/TextView.h"

namespace quorv::zentrel::testing {
namespace {

// C:\ holds QUORV (entry 1) and VIEW.DAT (entry 2), on which the bar stands.
struct ViewHarness : ZentrelHarness {
  // Six seconds of idle let start-up finish before Down moves the bar from QUORV to VIEW.DAT;
  // times are fixed so two harnesses with the same contents can give equal screens, which the
  // PaneScreen comparisons need.
  explicit ViewHarness(const std::string& contents) {
    drives.File("VIEW.DAT", contents);
    drives.FixTimes();
    backend.Idle(6).Extended(scan::Down);
  }
  // Alt+F1 and the view's letter.
  ViewHarness& Open(char view) {
    backend.Extended(scan::AltF1).Key(static_cast<std::uint8_t>(view));
    return *this;
  }
  ViewHarness& Space(int times = 1) {
    for (int i = 0; i < times; ++i) backend.Key(' ');
    return *this;
  }
  ViewHarness& Key(std::uint8_t ch) {
    backend.Key(ch);
    return *this;
  }
  ViewHarness& F1() {
    backend.Extended(scan::F1);
    return *this;
  }
  ViewHarness& Idle(double seconds) {
    backend.Idle(seconds);
    return *this;
  }
  // A row of the text window as its characters, blanks kept.
  std::string Cells(int row) const { return TextAt(row, 1, 80); }
};

// The screen of a harness whose bar stands on VIEW.DAT, nothing opened.
std::string PaneScreen(const std::string& contents) {
  // A fresh harness with the same contents and no input past the bar move, the reference for a
  // screen whose panes are back as they were.
  ViewHarness h(contents);
  h.Run();
  return h.ScreenText();
}

// Numbers below 10 are padded so every line has the same width up to 99 lines; each line ends in
// CR LF.
std::string Numbered(int lines) {
  std::string text;
  for (int i = 1; i <= lines; ++i)
    text += "Line " + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\r\n";
  return text;
}

TEST(ViewerControlFilter, BlanksTheCharactersThatWouldMoveTheCursor) {
  std::string every;
  // All 256 byte values in order, so filtered[code] is the result for that code itself.
  for (int code = 0; code < 256; ++code) every += static_cast<char>(code);
  for (const ViewKind kind : {ViewKind::Text, ViewKind::Binary}) {
    const std::string filtered = ControlFilter(every, kind);
    // Filtering replaces bytes and never drops or adds any.
    ASSERT_EQ(filtered.size(), 256u);
    for (int code = 0; code < 256; ++code) {
      // CR is blanked only in the binary view; every other byte not listed, 0 and 8 included,
      // passes through unchanged.
      const bool blanked = code == 7 || (code >= 9 && code <= 12) || (code >= 28 && code <= 31) ||
                           (code == 13 && kind == ViewKind::Binary);
      EXPECT_EQ(static_cast<unsigned char>(filtered[code]), blanked ? ' ' : code)
          << "code " << code << (kind == ViewKind::Text ? " text" : " binary");
    }
  }
}

TEST(ViewerTextLines, LinesEndAtCrLfOrCrOrLfAndLongLinesComeInPieces) {
  struct Case {
    const char* what;
    std::string contents;
    // The longest piece handed out; a longer line comes in several pieces, and only the last has
    // lineEnded set.
    std::size_t limit;
    std::vector<std::pair<std::string, bool>> pieces;  // text, line ended
  };
  // A last line without an ending still counts as ended, and a piece that fills the limit right up
  // to CR LF carries the ending itself, leaving no empty piece after it.
  const Case cases[] = {
      {"CR LF, CR and LF each end a line",
       "a\r\nb\rc\nd",
       100,
       {{"a", true}, {"b", true}, {"c", true}, {"d", true}}},
      {"empty lines stay", "\r\n\r\nx\r\n", 100, {{"", true}, {"", true}, {"x", true}}},
      {"a long line in pieces",
       "abcdefgh\r\nij",
       3,
       {{"abc", false}, {"def", false}, {"gh", true}, {"ij", true}}},
      {"a piece that reaches the line end ends the line",
       "abcdef\r\nx",
       3,
       {{"abc", false}, {"def", true}, {"x", true}}},
      {"an empty file has no line", "", 100, {}},
  };
  for (const Case& c : cases) {
    ZentrelHarness h;
    h.drives.File("T.TXT", c.contents);
    h.link.OpenInput("C:\\T.TXT");
    // Reads through the link from the input file opened just before.
    TextLines lines(h.link, c.limit);
    std::vector<std::pair<std::string, bool>> got;
    while (!lines.AtEnd()) {
      const TextLines::Piece piece = lines.Read();
      got.emplace_back(piece.text, piece.lineEnded);
    }
    EXPECT_EQ(got, c.pieces) << c.what;
    // Reading past the end throws DosError instead of giving an empty piece.
    EXPECT_THROW(lines.Read(), DosError) << c.what;
  }
}

TEST(ViewerTextLines, ALineOfMegabytesCostsOnePieceAtATime) {
  ZentrelHarness h;
  h.drives.File("LONG.TXT", std::string(3'000'000, 'x') + "\r\nend\r\n");
  h.link.OpenInput("C:\\LONG.TXT");
  TextLines lines(h.link);
  std::size_t total = 0;
  int pieces = 0;
  for (;;) {
    const TextLines::Piece piece = lines.Read();
    // No piece outgrows the limit however long the line, which keeps the memory for one line
    // bounded.
    ASSERT_LE(piece.text.size(), TextLines::kPieceLimit);
    total += piece.text.size();
    ++pieces;
    if (piece.lineEnded) break;
  }
  EXPECT_EQ(total, 3'000'000u);
  EXPECT_EQ(pieces, 188);  // 187 full pieces of 16000 and one of 8000
  // After the long line ends, the next read starts the following line.
  EXPECT_EQ(lines.Read().text, "end");
}

TEST(ViewerText, FirstPageThenOneLinePerSpaceThenTheEndState) {
  ViewHarness h(Numbered(30));
  h.Open('T');
  h.Run();
  // Lines are written while the cursor stays on row 20 or above, then one more.
  EXPECT_EQ(h.Row(1), "Line 01");
  EXPECT_EQ(h.Row(21), "Line 21");
  EXPECT_EQ(h.Row(22), "");
  EXPECT_EQ(h.Cells(25).substr(0, 56), std::string(kTextStatus));
  // Row 25 in yellow (14), the text in light grey (7).
  EXPECT_EQ(h.At(25, 1).fg, 14);
  EXPECT_EQ(h.At(1, 1).fg, 7);
  EXPECT_EQ(h.z.s.ViewerActive, 1);

  ViewHarness scrolled(Numbered(30));
  scrolled.Open('T').Space(4);
  scrolled.Run();
  // Line 24 reached the last row of the text window, line 25 scrolled it.
  EXPECT_EQ(scrolled.Row(1), "Line 03");
  EXPECT_EQ(scrolled.Row(23), "Line 25");
  EXPECT_EQ(scrolled.Row(24), "");
  EXPECT_EQ(scrolled.Cells(25).substr(0, 56), std::string(kTextStatus));

  ViewHarness ended(Numbered(30));
  // Ten Spaces exceed the nine lines left after the first page, so the end state is reached and
  // the viewer is no longer active.
  ended.Open('T').Space(10);
  ended.Run();
  EXPECT_EQ(ended.Row(23), "Line 30");
  EXPECT_EQ(ended.Cells(25).substr(0, 57), std::string(kTextEndStatus));
  EXPECT_EQ(ended.z.s.ViewerActive, 0);
}

TEST(ViewerText, LongLinesWrapTabsAreOneBlankAndEscRestoresThePanes) {
  // The literal is split after \x07 because \x07c would be read as a single hex escape.
  ViewHarness h(std::string(170, 'w') + "\r\na\tb\x07" + "c\r\n");
  h.Open('T');
  h.Run();
  EXPECT_EQ(h.Row(1), std::string(80, 'w'));
  // 170 = 80 + 80 + 10, so the line wraps onto a third row.
  EXPECT_EQ(h.Row(3), std::string(10, 'w'));
  // The tab and the BEL each show as one blank.
  EXPECT_EQ(h.Row(4), "a b c");
  // The whole file fitted on the first page: the end state at once.
  EXPECT_EQ(h.Cells(25).substr(0, 57), std::string(kTextEndStatus));

  const std::string contents = Numbered(40);
  ViewHarness left(contents);
  // Esc after two more lines, then a second of idle for the panes to be drawn again.
  left.Open('T').Space(2).Key(27).Idle(1);
  left.Run();
  EXPECT_EQ(left.ScreenText(), PaneScreen(contents));
  EXPECT_EQ(left.z.s.ViewerActive, 0);
  EXPECT_EQ(left.z.handler, Handler::ReportError);
}

TEST(ViewerText, AnEmptyFileGoesStraightToTheEndState) {
  ViewHarness h("");
  h.Open('t');
  h.Run();
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(h.Row(row), "") << row;
  EXPECT_EQ(h.Cells(25).substr(0, 57), std::string(kTextEndStatus));
}

// Byte i of the file shows the letter of its 80-byte row of the stream.
std::string RowLetters(int bytes) {
  std::string text;
  // (i / 80) % 26: bytes 0 to 79 are A and 80 to 159 are B, and row 37, starting at byte 2960, is
  // L.
  for (int i = 0; i < bytes; ++i) text += static_cast<char>('A' + (i / 80) % 26);
  return text;
}

TEST(ViewerBinary, BlockArithmetic) {
  struct Case {
    int size;
    int spaces;
    std::string remaining;  // row 25 from column 60
    bool ended;
    int lastRow;  // last text row holding bytes, 0 for none
    std::string lastRowText;
  };
  // A block is 1840 bytes, 23 rows of 80. 1000 bytes end on row 13 with 40 bytes of M, and 3000
  // leaves 3000 - 1840 = 1160. A file of exactly one block is not ended until one more Space.
  const Case cases[] = {
      {0, 0, "Remaining 0    ", true, 0, ""},
      {1000, 0, "Remaining 0    ", true, 13, std::string(40, 'M')},
      {1840, 0, "Remaining 0    ", false, 23, std::string(80, 'W')},
      {1840, 1, "Remaining 0    ", true, 23, std::string(80, 'W')},
      {3000, 0, "Remaining 1160    ", false, 23, std::string(80, 'W')},
      // The second block continues the stream on row 24: 37 full rows and 40
      // bytes, of which the window keeps the last 24 rows.
      {3000, 1, "Remaining 0    ", true, 24, std::string(40, 'L')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes, " + std::to_string(c.spaces) + " spaces");
    ViewHarness h(RowLetters(c.size));
    h.Open('B').Space(c.spaces);
    h.Run();
    // Column 60 is index 59 of the row's cells.
    EXPECT_EQ(h.Cells(25).substr(59, c.remaining.size()), c.remaining);
    if (c.ended) {
      EXPECT_EQ(h.Cells(25).substr(0, 35), std::string(kBinaryEndStatus));
    } else {
      const std::string status =
          std::string(kBinaryStatus) + "  File size " + std::to_string(c.size) + " ";
      EXPECT_EQ(h.Cells(25).substr(0, status.size()), status);
    }
    // Rows before lastRow are not checked; rows after it must be empty.
    for (int row = 1; row <= 24; ++row) {
      if (row == c.lastRow) {
        EXPECT_EQ(h.Row(row), c.lastRowText) << row;
      } else if (row > c.lastRow) {
        EXPECT_EQ(h.Row(row), "") << row;
      }
    }
  }
}

TEST(ViewerBinary, CarriageReturnsAreBlanksAndF1DoesNothing) {
  ViewHarness h("one\r\ntwo\x0c" + std::string(2000, '.'));
  h.Open('b').F1().Idle(1);
  h.Run();
  // CR, LF and FF each show as one blank in the binary view.
  EXPECT_EQ(h.TextAt(1, 1, 9), "one  two ");
  EXPECT_EQ(h.Cells(25).substr(59, 17), "Remaining 169    ");  // 2009 - 1840
  // F1 leaves the binary view open.
  EXPECT_EQ(h.z.s.ViewerActive, 1);
}

TEST(Viewer, ADirectoryDoesNothingAndEscClosesTheChoice) {
  ViewHarness onDirectory("x");
  // Up moves the bar back to QUORV, a directory, so choosing Text opens nothing and the box is
  // gone.
  onDirectory.backend.Extended(scan::Up);
  onDirectory.Open('T');
  onDirectory.Run();
  EXPECT_EQ(onDirectory.z.s.ViewerActive, 0);
  EXPECT_EQ(onDirectory.Row(11).find("VIEW"), std::string::npos);

  ViewHarness choice("x");
  choice.backend.Extended(scan::AltF1);
  choice.Run();
  EXPECT_EQ(choice.TextAt(11, 39, 4), "VIEW");
  EXPECT_EQ(choice.TextAt(13, 30, 23), "Text - ASCII characters");
  EXPECT_EQ(choice.TextAt(15, 24, 35), "Binary - control characters removed");
  // Column 30, the letter of the choice, is in the accent colour, and the rest from column 31 in
  // the prompt colour.
  EXPECT_EQ(choice.At(13, 30).fg, choice.z.s.AccentColor);
  EXPECT_EQ(choice.At(13, 31).fg, choice.z.s.PromptColor);

  ViewHarness closed("x");
  // Esc in place of a letter closes the box and leaves the panes unchanged.
  closed.Open(27).Idle(1);
  closed.Run();
  EXPECT_EQ(closed.ScreenText(), PaneScreen("x"));
}

TEST(Viewer, MouseZonesOfTheChoiceAndOfTheViews) {
  ViewHarness text(Numbered(40));
  // Row 13, column 35 lies within the Text choice (columns 30 to 52), so the click opens the text
  // view.
  text.backend.Extended(scan::AltF1).Mouse(35, 13, kLeftButton).Mouse(35, 13, 0);
  text.Run();
  EXPECT_EQ(text.Row(21), "Line 21");

  // Left button: one more line; right button: leave.
  ViewHarness more(Numbered(40));
  more.Open('T').backend.Mouse(10, 10, kLeftButton).Mouse(10, 10, 0);
  more.Run();
  EXPECT_EQ(more.Row(22), "Line 22");

  ViewHarness left(Numbered(40));
  left.Open('T').backend.Mouse(10, 10, kRightButton).Mouse(10, 10, 0).Idle(1);
  left.Run();
  EXPECT_EQ(left.ScreenText(), PaneScreen(Numbered(40)));

  ViewHarness outside("x");
  // A click outside the box closes it without opening a view.
  outside.backend.Extended(scan::AltF1).Mouse(5, 5, kLeftButton).Mouse(5, 5, 0).Idle(1);
  outside.Run();
  EXPECT_EQ(outside.ScreenText(), PaneScreen("x"));
}

// The left button gives one line as it goes down, and more only once it has
// been held for the first delay (0.4 s), then one each 0.05 s: an ordinary
// click moves one line.
TEST(Viewer, AHeldLeftButtonRepeatsOnlyAfterTheFirstDelay) {
  const struct {
    double held;
    int lastLine;
  } cases[] = {{0.12, 22}, {0.35, 22}, {0.425, 23}, {0.975, 34}};
  for (const auto& c : cases) {
    ViewHarness h(Numbered(60));
    h.Open('T').Idle(1);
    const double down = h.backend.LastTime();
    h.backend.At(down, MouseEvent{10, 10, kLeftButton}).At(down + c.held, MouseEvent{10, 10, 0});
    h.Run();
    const std::string screen = h.ScreenText();
    EXPECT_NE(screen.find("Line " + std::to_string(c.lastLine)), std::string::npos)
        << c.held << "\n"
        << screen;
    // The next line must be absent, so the count is pinned exactly.
    EXPECT_EQ(screen.find("Line " + std::to_string(c.lastLine + 1)), std::string::npos)
        << c.held << "\n"
        << screen;
  }
}

TEST(Viewer, AFileThatVanishedIsReportedOverThePaneScreen) {
  ViewHarness h("soon gone");
  h.Open('T').Idle(1);
  // The file is removed right before the text-view step first runs, after the choice has picked
  // it.
  ASSERT_TRUE(RunWithPauseBefore(h, Next::ViewText,
                                 [&] { std::filesystem::remove(h.drives.c() / "VIEW.DAT"); }));
  EXPECT_EQ(h.TextAt(12, 38, 5), "ERROR");
  EXPECT_EQ(h.TextAt(14, 33, 16), " File not found ");
  // Around the box, the panes are back.
  EXPECT_EQ(h.TextAt(4, 1, 5), "\u25c4DIR\u25ba");
}

// A gigabyte of zeros without a line end: both views show their first page at
// once and hold no more than a piece or a block of it.
TEST(ViewerBudget, AGigabyteFileOpensAtOnceInConstantMemory) {
  for (const char view : {'T', 'B'}) {
    ViewHarness h("");
    // resize_file extends with zero bytes, so the file holds no line end and the text view must
    // split it into pieces.
    std::filesystem::resize_file(h.drives.c() / "VIEW.DAT", std::uintmax_t{1} << 30);
    h.Open(view).Space(3);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    h.Run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    // ru_maxrss is the peak resident size, in kilobytes on Linux, so only growth beyond the
    // earlier peak counts.
    const long grownKb = after.ru_maxrss - before.ru_maxrss;
    std::printf(
        "[ budget ] %s view of 1 GiB: start-up, first page and 3 more in %.3f s; peak "
        "memory grew by %ld KB (now %ld KB)\n",
        view == 'T' ? "text" : "binary", seconds, grownKb, after.ru_maxrss);
    EXPECT_LT(seconds, 1.0);
    EXPECT_LT(grownKb, 16 * 1024);
    EXPECT_EQ(h.z.s.ViewerActive, 1);
    if (view == 'B') {
      // 2^30 - 1073734464 = 7360 = 4 × 1840: the first block and three more.
      EXPECT_EQ(h.Cells(25).substr(59, 21), "Remaining 1073734464 ");
    }
  }
}

}  // namespace
}  // namespace quorv::zentrel::testing
