#include "app/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace akari {

namespace {

// Drops trailing zeros after a decimal point, and the point if bare.
void trim_fraction(std::string& digits) {
  if (digits.find('.') == std::string::npos) return;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  if (!digits.empty() && digits.back() == '.') digits.pop_back();
}

}  // namespace

std::string format_general(double value) {
  char buffer[64];
  if (!std::isfinite(value)) {
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
  }
  // "%.5e" rounds to six significant digits and tells the exponent after
  // rounding (9.999995 becomes 1.00000e+01).
  std::snprintf(buffer, sizeof buffer, "%.5e", value);
  const char* e = std::strchr(buffer, 'e');
  const int exponent = std::atoi(e + 1);
  if (exponent >= -4 && exponent < 6) {
    std::snprintf(buffer, sizeof buffer, "%.*f", 5 - exponent, value);
    std::string fixed = buffer;
    trim_fraction(fixed);
    return fixed;
  }
  std::string mantissa(buffer, static_cast<std::size_t>(e - buffer));
  trim_fraction(mantissa);
  std::snprintf(buffer, sizeof buffer, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return mantissa + buffer;
}

}  // namespace akari
