/*
 * Renders a Page as UTF-8 text through Cp437ToUnicode, counting rows and columns from 1. It
 * renders colours as two base-32 digits per cell.
 */
#include "platform/script/PageText.h"

#include "platform/Cp437.h"

namespace quorv {

std::string RowText(const Page& page, int row) {
  std::string text;
  int end = kColumns;
  while (end > 0 && page.at(row, end).ch == ' ') --end;
  for (int c = 1; c <= end; ++c) AppendUtf8(text, Cp437ToUnicode(page.at(row, c).ch));
  return text;
}

std::string PageText(const Page& page) {
  std::string text;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) AppendUtf8(text, Cp437ToUnicode(page.at(r, c).ch));
    text += '\n';
  }
  return text;
}

std::string PageColors(const Page& page) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuv";
  std::string text;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      // The masks keep foreground to 5 bits and background to 3, so each stays inside the 32
      // digits.
      text += kDigits[page.at(r, c).fg & 31];
      text += kDigits[page.at(r, c).bg & 7];
    }
    text += '\n';
  }
  return text;
}

}  // namespace quorv
