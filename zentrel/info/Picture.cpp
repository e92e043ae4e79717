/*
 * Formats a number right-aligned in a field as wide as its picture, grouping digits with commas
 * when the picture holds one.
 */
#include "zentrel/info/Picture.h"

namespace quorv::zentrel {
namespace {

std::string Digits(long long value) {
  // Negating in unsigned arithmetic also works for the most negative long long.
  const unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
  return std::to_string(magnitude);
}

}  // namespace

std::string PictureText(long long value, std::string_view picture) {
  const std::string digits = Digits(value);
  std::string text;
  const bool grouped = picture.find(',') != std::string_view::npos;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // For 1234567 (7 digits), commas go before i = 1 and i = 4, giving "1,234,567".
    if (grouped && i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  if (value < 0) text.insert(0, "-");
  // For example, 12345678 with "#,###" gives "%12,345,678".
  if (text.size() > picture.size()) return "%" + text;
  return std::string(picture.size() - text.size(), ' ') + text;
}

}  // namespace quorv::zentrel
