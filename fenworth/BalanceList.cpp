#include "fenworth/BalanceList.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "fenworth/Arithmetic.h"

namespace quorv::fenworth {
namespace {

constexpr std::size_t kPrinterLine = 80;
constexpr std::size_t kMonthWidth = 4;
constexpr std::size_t kBalanceWidth = 12;  // of the picture, "$" not counted
constexpr std::size_t kEntryWidth = 20;
constexpr std::size_t kGap = 3;  // blanks after a balance

// Digits with one added to the last, carrying to the left.
void Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::string WithCommas(const std::string& digits) {
  std::string grouped;
  const std::size_t count = digits.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0 && (count - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string RightAligned(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text;
  return std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::vector<double> MonthlyBalances(double loanAmount, double yearlyRate, double payment,
                                    double months) {
  const double q = yearlyRate / 1200;
  const double count = std::nearbyint(Finite(months));  // halves to even
  std::vector<double> balances;
  double B = loanAmount;
  for (double month = 1; month <= count; ++month) {
    B = B * q + B;
    B = Finite(B - payment);
    balances.push_back(B);
    if (B < 0) break;
  }
  return balances;
}

std::string BalanceText(double balance) {
  // Every digit of a double's exact expansion: at most 309 before the point and
  // 1074 after it, so the rounding below sees the true value.
  constexpr int kExactDecimals = 1074;
  std::array<char, 309 + 1 + kExactDecimals + 8> buffer{};
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(Finite(balance)),
                    std::chars_format::fixed, kExactDecimals);
  if (error != std::errc{}) throw ArithmeticFailure{};
  const std::string_view exact(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  const std::size_t point = exact.find('.');

  std::string digits(exact.substr(0, point));  // whole part, then the cents
  digits += exact.substr(point + 1, 2);
  if (exact[point + 3] >= '5') Increment(digits);
  const std::string whole = digits.substr(0, digits.size() - 2);
  return (balance < 0 ? "-" : "") + WithCommas(whole) + "." + digits.substr(digits.size() - 2);
}

std::vector<std::string> BalanceEntries(const std::vector<double>& balances) {
  std::vector<std::string> texts;
  std::size_t longest = kBalanceWidth;
  for (const double balance : balances) {
    texts.push_back(BalanceText(balance));
    longest = std::max(longest, texts.back().size());
  }
  // Up to 15 characters fit the 20-character entry by taking the gap after them.
  const bool fitsEntry = kMonthWidth + 1 + longest <= kEntryWidth;
  const std::size_t entryWidth = fitsEntry ? kEntryWidth : kMonthWidth + 1 + longest + kGap;
  const std::size_t perLine = std::max<std::size_t>(1, kPrinterLine / entryWidth);

  std::vector<std::string> entries;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::string entry = i > 0 && i % perLine == 0 ? "\r\n" : "";
    const std::string month = RightAligned(std::to_string(i + 1), kMonthWidth);
    const std::string amount = RightAligned("$" + texts[i], longest + 1);
    const std::string text = month + amount;
    entry += text + std::string(entryWidth - text.size(), ' ');
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace quorv::fenworth
