#include "app/number_format.h"

#include <gtest/gtest.h>

namespace akari {
namespace {

struct FormatCase {
  double value;
  const char* text;
};

TEST(FormatGeneral, SixSignificantDigitsWithThreeDigitExponent) {
  const FormatCase cases[] = {
      {0.0, "0"},
      {0.25, "0.25"},
      {1.0, "1"},
      {12.3456789, "12.3457"},
      {0.000123, "0.000123"},
      {0.0001, "0.0001"},
      {42e-6, "4.2e-005"},
      {1e-5, "1e-005"},
      {0.00009999995, "0.0001"},  // rounds up into fixed notation
      {0.0000999994, "9.99994e-005"},
      {123456.0, "123456"},
      {999999.4, "999999"},
      {999999.5, "1e+006"},  // rounds up out of fixed notation
      {1234567.0, "1.23457e+006"},
      {1.5e300, "1.5e+300"},
      {3.0e-310, "3e-310"},  // subnormal
      {100.0, "100"},
      {0.1, "0.1"},
      {9.9999951, "10"},
  };
  for (const auto& k : cases) EXPECT_EQ(format_general(k.value), k.text) << k.value;
}

}  // namespace
}  // namespace akari
