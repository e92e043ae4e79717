#include "fenworth/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "fenworth/Arithmetic.h"

namespace quorv::fenworth {
namespace {

// How far below a whole cent a value may lie and still count as that cent:
// a billionth of a cent, or 64 units in the last place of larger amounts.
constexpr double kCentTolerance = 1e-9;
constexpr double kRelativeCentTolerance = 64 * std::numeric_limits<double>::epsilon();

// A value as 0.d1...dc x 10^p with no trailing zero digit.
struct Digits {
  bool negative = false;
  std::string digits;
  int p = 0;
};

// Rounds the exact decimal expansion of a finite, non-zero value to k significant
// digits, a dropped part of 5 or more rounding up.
Digits RoundToSignificant(double value, int k) {
  // A double's exact expansion has at most 767 significant digits, so this many
  // are exact and the rounding below sees the true value, ties included.
  constexpr int kExactDigits = 770;
  std::array<char, kExactDigits + 16> buffer{};
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                    std::chars_format::scientific, kExactDigits - 1);
  if (error != std::errc{}) throw ArithmeticFailure{};
  const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  const std::size_t e = text.find('e');

  std::string mantissa;  // all digits, the point dropped
  for (char ch : text.substr(0, e))
    if (ch != '.') mantissa += ch;
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);

  Digits result;
  result.negative = value < 0;
  result.p = exponent + 1;
  result.digits = mantissa.substr(0, static_cast<std::size_t>(k));
  if (mantissa[static_cast<std::size_t>(k)] >= '5') {
    int i = k - 1;
    for (; i >= 0 && result.digits[static_cast<std::size_t>(i)] == '9'; --i)
      result.digits[static_cast<std::size_t>(i)] = '0';
    if (i < 0) {
      result.digits.insert(result.digits.begin(), '1');  // 9.99... became 10.0...
      ++result.p;
    } else {
      ++result.digits[static_cast<std::size_t>(i)];
    }
  }
  const std::size_t last = result.digits.find_last_not_of('0');
  result.digits.erase(last + 1);
  return result;
}

std::string NumberText(double value, int k, char exponentLetter) {
  if (!std::isfinite(value)) throw ArithmeticFailure{};
  if (value == 0) return " 0";
  const Digits d = RoundToSignificant(value, k);
  const int c = static_cast<int>(d.digits.size());
  std::string text(1, d.negative ? '-' : ' ');

  if (d.p <= k && c - d.p <= k) {
    if (d.p >= c) {
      text += d.digits + std::string(static_cast<std::size_t>(d.p - c), '0');
    } else if (d.p > 0) {
      text += d.digits.substr(0, static_cast<std::size_t>(d.p)) + "." +
              d.digits.substr(static_cast<std::size_t>(d.p));
    } else {
      text += "." + std::string(static_cast<std::size_t>(-d.p), '0') + d.digits;
    }
    return text;
  }

  text += d.digits[0];
  if (c > 1) text += "." + d.digits.substr(1);
  const int exponent = d.p - 1;
  text += exponentLetter;
  text += exponent < 0 ? '-' : '+';
  const std::string magnitude = std::to_string(std::abs(exponent));
  if (magnitude.size() < 2) text += '0';
  return text + magnitude;
}

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

// Whether a number text ("-12.5e3", as NumericValue rebuilds it) that does not
// fit a double is too large rather than too small: the power of ten of its
// first significant digit, exponent included, is positive.
bool IsTooLarge(std::string_view number) {
  const std::size_t e = number.find('e');
  const std::string_view mantissa = number.substr(0, e);
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return false;  // zero fits
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  long long power = first < point ? static_cast<long long>(point - first) - 1
                                  : -static_cast<long long>(first - point);
  if (e != std::string_view::npos) {
    std::string_view digits = number.substr(e + 1);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
      digits.remove_prefix(1);
    long long exponent = 0;
    for (const char ch : digits) exponent = std::min(exponent * 10 + (ch - '0'), 1000000LL);
    power += negative ? -exponent : exponent;
  }
  return power > 0;
}

}  // namespace

std::string DoubleText(double value) {
  return NumberText(value, 15, 'D');
}

std::string SingleText(float value) {
  return NumberText(value, 7, 'E');
}

std::string NumberItem(double value) {
  return DoubleText(value) + " ";
}

double NumericValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;

  std::string number;  // rebuilt in the form from_chars reads
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  bool anyDigit = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (IsDigit(ch)) {
      number += ch;
      anyDigit = true;
    } else if (ch == '.' && !point) {
      number += ch;
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0;

  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exponent += text[j++];
    const std::size_t firstDigit = j;
    while (j < text.size() && IsDigit(text[j])) exponent += text[j++];
    if (j > firstDigit) number += exponent;
  }

  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too small is zero; too large is an overflow.
    if (IsTooLarge(number)) throw ArithmeticFailure{};
    return 0;
  }
  (void)end;
  return value;
}

std::string ResultText(double value) {
  std::string text = DoubleText(value);
  if (text.size() <= 14) return text;
  const double shown = NumericValue(text);
  if (std::fabs(shown) > std::numeric_limits<float>::max()) throw ArithmeticFailure{};
  return SingleText(static_cast<float>(shown));
}

double CutToCents(double value) {
  const double cents = Finite(value * 100);
  // Binary fractions miss most decimal cents by a hair (100.10 x 3 is
  // 300.2999...): a value that close below a whole cent is that cent. The
  // tolerance grows with the amount, as the hair does.
  const double whole = std::round(cents);
  const double tolerance = std::max(kCentTolerance, std::fabs(cents) * kRelativeCentTolerance);
  if (whole > cents && whole - cents <= tolerance) return whole == 0 ? 0.0 : whole / 100;
  return std::floor(cents) / 100;
}

}  // namespace quorv::fenworth
