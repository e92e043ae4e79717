// Fenworth's number reading and number texts. Reading any text gives a finite
// number or an overflow, never anything else, and agrees with the C library on
// the same number; a finite value's texts are short, read back to the value
// within their digits, and the result text never exceeds 14 characters.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "fenworth/Arithmetic.h"
#include "fenworth/NumberText.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace quorv;
using fenworth::ArithmeticFailure;

// The number at the start of the text in the form strtod reads: the prefix of
// blanks, sign, digits with one point and an "E" or "D" exponent with digits.
std::string NumberPrefix(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += text[i];
  }
  if (!digits) return {};
  if (i < text.size() && std::strchr("EeDd", text[i]) && text[i] != '\0') {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
    const std::size_t firstDigit = j;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') exponent += text[j++];
    if (j > firstDigit) number += exponent;
  }
  return number;
}

void CheckReading(std::string_view text) {
  const std::string prefix = NumberPrefix(text);
  errno = 0;
  const double expected = prefix.empty() ? 0 : std::strtod(prefix.c_str(), nullptr);
  const bool overflow = std::isinf(expected);
  try {
    const double value = fenworth::NumericValue(text);
    FUZZ_CHECK(std::isfinite(value));
    FUZZ_CHECK(!overflow);
    // Underflow reads as zero or as the nearest tiny value.
    FUZZ_CHECK(value == expected || (std::fabs(expected) < 1e-300 && std::fabs(value) < 1e-300));
  } catch (const ArithmeticFailure&) {
    FUZZ_CHECK(overflow);
  }
}

void CheckTexts(double value) {
  if (!std::isfinite(value)) {
    bool refused = false;
    try {
      (void)fenworth::DoubleText(value);
    } catch (const ArithmeticFailure&) {
      refused = true;
    }
    FUZZ_CHECK(refused);
    return;
  }
  const std::string text = fenworth::DoubleText(value);
  FUZZ_CHECK(text.size() >= 2 && text.size() <= 22);
  FUZZ_CHECK(text[0] == ' ' || text[0] == '-');
  // Read back, the text gives the value to its 15 digits; only values that
  // round up past the largest double overflow (as BASIC's VAL does).
  try {
    const double back = fenworth::NumericValue(text);
    if (std::isnormal(value)) FUZZ_CHECK(std::fabs(back - value) <= std::fabs(value) * 5.1e-15);
  } catch (const ArithmeticFailure&) {
    FUZZ_CHECK(std::fabs(value) > 1.79769313486231e308);
  }
  FUZZ_CHECK(fenworth::NumberItem(value) == text + " ");

  const float single = static_cast<float>(value);
  if (std::isfinite(single)) {
    const std::string singleText = fenworth::SingleText(single);
    FUZZ_CHECK(singleText.size() >= 2 && singleText.size() <= 14);
    const double singleBack = fenworth::NumericValue(singleText);
    if (std::isnormal(single))
      FUZZ_CHECK(std::fabs(singleBack - single) <= std::fabs(single) * 5.1e-7);
  }

  try {
    const std::string result = fenworth::ResultText(value);
    FUZZ_CHECK(result.size() >= 2 && result.size() <= 14);
  } catch (const ArithmeticFailure&) {
    FUZZ_CHECK(std::fabs(value) > 3.4e38);
  }

  try {
    const double cents = fenworth::CutToCents(value);
    // Cut, not rounded: only a value a hair below a whole cent (a billionth of
    // a cent, or 64 units in the last place) counts as that cent.
    const double hair = std::max(1.1e-11, std::fabs(value) * 65 * 2.3e-16);
    FUZZ_CHECK(cents <= value + hair);
    FUZZ_CHECK(value - cents <= 0.01 + std::fabs(value) * 1e-15 + 1e-15);
  } catch (const ArithmeticFailure&) {
    FUZZ_CHECK(std::fabs(value) > 1e306);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckReading(text);
  if (size >= sizeof(double)) {
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    CheckTexts(value);
  }
  // A read value's texts, as Fenworth shows what was typed.
  try {
    CheckTexts(fenworth::NumericValue(text));
  } catch (const ArithmeticFailure&) {
  }
  return 0;
}
