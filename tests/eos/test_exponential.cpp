// The inline exponential of the property set's inner loops against the
// extended-precision exponential of the library, over the arguments the
// loops meet and beyond, and its hand-over to std::exp outside its range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "eos/exponential.hpp"

namespace norvante {
namespace {

// Arguments spread by a fixed pseudo-random sequence over [-width, width].
struct Sequence {
  std::uint64_t x;
  double next(double width) {
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    return width * (2.0 * static_cast<double>(x >> 11) / 9007199254740992.0 - 1.0);
  }
};

// Within 1.1 units in the last place of the exact value, at every
// magnitude of the argument: the small exponents of the tau powers, the
// Gaussian bells, and the far ends of the range where the scaling by 2^k
// must stay exact.
TEST(ExponentialInline, WithinAboutOneUlpOfTheExactValue) {
  const double widths[] = {1e-12, 1e-6, 0.01, 0.7, 5.0, 50.0, 700.0, 707.99};
  Sequence seq{2718281828u};
  for (double width : widths) {
    double worst = 0.0;
    double worst_x = 0.0;
    for (int i = 0; i < 200000; ++i) {
      const double x = seq.next(width);
      const long double exact = std::exp(static_cast<long double>(x));
      const double ulp = std::nextafter(static_cast<double>(exact), std::numeric_limits<double>::infinity()) -
                         static_cast<double>(exact);
      const double error = static_cast<double>(std::fabs(exp_inline(x) - exact)) / ulp;
      if (error > worst) {
        worst = error;
        worst_x = x;
      }
    }
    EXPECT_LE(worst, 1.1) << "arguments up to " << width << ", worst at " << worst_x;
  }
}

TEST(ExponentialInline, ExactWhereTheResultIsExact) {
  EXPECT_EQ(exp_inline(0.0), 1.0);
  EXPECT_EQ(exp_inline(-0.0), 1.0);
}

// Beyond |x| < 708 the library's exponential answers: overflow, the
// subnormal results, underflow to zero, NaN.
TEST(ExponentialInline, OutsideItsRangeTheLibraryAnswers) {
  for (double x : {708.0, 709.5, 710.0, 1e300, -708.0, -740.0, -746.0, -1e300}) {
    EXPECT_EQ(exp_inline(x), std::exp(x)) << x;
  }
  EXPECT_EQ(exp_inline(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
  EXPECT_EQ(exp_inline(-std::numeric_limits<double>::infinity()), 0.0);
  EXPECT_TRUE(std::isnan(exp_inline(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace norvante
