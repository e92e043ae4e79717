#pragma once

#include <cmath>
#include <stdexcept>

namespace quorv::fenworth {

// An overflow, a division by zero or a value out of range. Doubles do not trap,
// so the computations check their results and throw this; the program's error
// handler then goes back to the main menu without a message.
struct ArithmeticFailure : std::runtime_error {
  ArithmeticFailure() : std::runtime_error("arithmetic failure") {}
};

// The value itself, or ArithmeticFailure when it is infinite or not a number.
inline double Finite(double value) {
  if (!std::isfinite(value)) throw ArithmeticFailure{};
  return value;
}

// base ^ exponent, checked.
inline double Power(double base, double exponent) {
  return Finite(std::pow(base, exponent));
}

}  // namespace quorv::fenworth
