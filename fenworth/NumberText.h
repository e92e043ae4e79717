#pragma once

#include <string>
#include <string_view>

namespace quorv::fenworth {

// Text of a 64-bit value: 15 significant digits, "-" or a blank in front, no 0
// before the point, and the exponent form with "D" when the fixed form would need
// more than 15 places on either side of the point ("1D+15", " .5", "-1616.18").
std::string DoubleText(double value);

// Text of a 32-bit value by the same rule with 7 digits and "E" ("1.234568E+11").
std::string SingleText(float value);

// A number printed as an item of a line: its double text and one blank.
std::string NumberItem(double value);

// The number at the start of a text: blanks, a sign, digits with at most one
// point, and an exponent with "E" or "D". Reading stops at the first character
// that cannot continue the number; an empty text or a lone point is 0.
double NumericValue(std::string_view text);

// How a result is shown: its double text, or the single text of that value when
// the double text is longer than 14 characters.
std::string ResultText(double value);

// A money value cut to whole cents toward minus infinity: floor(value x 100) / 100,
// except that a value a mere rounding error below a whole cent (within a
// billionth of a cent, or 64 units in the last place) counts as that cent.
double CutToCents(double value);

}  // namespace quorv::fenworth
