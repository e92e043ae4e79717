/*
 * Returns a copy of the text with each listed control byte, compared unsigned, turned into a
 * blank; every other byte passes unchanged.
 */
#include "zentrel/viewer/ControlFilter.h"

namespace quorv::zentrel {

std::string ControlFilter(std::string_view text, ViewKind kind) {
  std::string filtered(text);
  for (char& ch : filtered) {
    switch (static_cast<unsigned char>(ch)) {
      case 7:
      case 9:
      case 10:
      case 11:
      case 12:
      case 28:
      case 29:
      case 30:
      case 31:
        ch = ' ';
        break;
      // CR is blanked only in the binary view; in the text view it is left as it is.
      case 13:
        if (kind == ViewKind::Binary) ch = ' ';
        break;
      default:
        break;
    }
  }
  return filtered;
}

}  // namespace quorv::zentrel
