#include "zentrel/shell/SortPane.h"

#include <algorithm>

namespace quorv::zentrel {

int HalfRoundedToEven(int n) {
  const int half = n / 2;
  if (n % 2 == 0) return half;
  return half % 2 == 0 ? half : half + 1;  // n/2 ends in .5: take the even neighbour
}

void SortEntries(std::vector<PaneEntry>& entries, int count) {
  if (count < 2) return;
  const auto first = entries.begin() + 1;
  const auto last = first + count;
  // Records compare as their character codes, unsigned, from column 1: the
  // string order. Records that compare equal are equal, so every correct sort
  // leaves the same array.
  //
  // The lister writes in name order; its records are in order once the
  // directories (code 17 first) stand before the files, which costs one pass.
  const auto isDirectory = [](const PaneEntry& e) { return IsDirectory(e); };
  const auto firstFile = std::find_if_not(first, last, isDirectory);
  if (std::find_if(firstFile, last, isDirectory) != last) {
    std::stable_partition(firstFile, last, isDirectory);
  }
  if (!std::is_sorted(first, last)) std::sort(first, last);
}

}  // namespace quorv::zentrel
