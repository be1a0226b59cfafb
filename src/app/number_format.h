#pragma once

#include <string>

namespace akari {

// The general floating-point form with six significant digits, as the
// Windows C runtime writes it: with X the decimal exponent after rounding to
// six digits, fixed notation when -4 <= X < 6, else one digit, a point and
// five digits, then "e", a sign and at least three exponent digits; trailing
// zeros after the point are dropped, and the point with them.
//   0.25 -> "0.25", 12.3456789 -> "12.3457", 4.2e-5 -> "4.2e-005",
//   1234567 -> "1.23457e+006", 0 -> "0"
// glibc writes two exponent digits, so the program formats the number itself
// and prints the same bytes everywhere.
std::string format_general(double value);

}  // namespace akari
