#include "zentrel/shell/SortPane.h"

#include <utility>

namespace quorv::zentrel {

int HalfRoundedToEven(int n) {
  const int half = n / 2;
  if (n % 2 == 0) return half;
  return half % 2 == 0 ? half : half + 1;  // n/2 ends in .5: take the even neighbour
}

void SortEntries(std::vector<PaneEntry>& entries, int count) {
  // Characters compare as unsigned codes, so code 17 (directories) sorts before letters.
  auto greater = [](const PaneEntry& a, const PaneEntry& b) {
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  };
  for (int gap = HalfRoundedToEven(count); gap > 0; gap = HalfRoundedToEven(gap)) {
    int limit = count - gap;
    int last;
    do {
      last = 0;
      for (int row = 1; row <= limit; ++row) {
        if (greater(entries[row], entries[row + gap])) {
          std::swap(entries[row], entries[row + gap]);
          last = row;
        }
      }
      limit = last;
    } while (last != 0);
  }
}

}  // namespace quorv::zentrel
