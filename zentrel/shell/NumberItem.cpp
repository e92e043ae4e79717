#include "zentrel/shell/NumberItem.h"

namespace quorv::zentrel {

std::string NumberItem(long long value) {
  // The magnitude in unsigned arithmetic, so that the most negative value has one.
  const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
  return (value < 0 ? "-" : " ") + std::to_string(magnitude) + " ";
}

}  // namespace quorv::zentrel
