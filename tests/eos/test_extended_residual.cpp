// The residual Helmholtz energy summed in long double, against the same
// equation summed in quadruple precision (a reference far finer than long
// double) and against FUNDEQ in double, for every shipped fluid whose form
// has the long-double sums, over states from the dilute gas to the
// compressed liquid and close to the critical point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "eos/extended_residual.hpp"
#include "eos/residual.hpp"
#include "support/quad_residual.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

std::vector<std::string> fluids() {
  std::vector<std::string> names(std::begin(testing_support::SHIPPED), std::end(testing_support::SHIPPED));
  names.insert(names.end(), std::begin(testing_support::SHIPPED_CUBICS), std::end(testing_support::SHIPPED_CUBICS));
  return names;
}

class ExtendedResidualSums : public ::testing::TestWithParam<std::string> {};

TEST_P(ExtendedResidualSums, AgreeWithQuadruplePrecisionAndWithFundeq) {
  RecordingSink sink;
  auto store = testing_support::shipped(GetParam(), sink);
  FluidStore& fs = *store;
  ASSERT_TRUE(extended_residual_supported(fs));
  ASSERT_TRUE(testing_support::quad_supported(fs));
  double worst_quad = 0.0, worst_double = 0.0;
  for (const double tau : {1.0 / 0.9999, 1.0 / 0.998, 1.1, 1.45, 2.2}) {
    for (const double delta : {0.01, 0.4, 0.97, 1.0, 1.03, 1.8, 2.6}) {
      SCOPED_TRACE("tau " + std::to_string(tau) + " delta " + std::to_string(delta));
      const ExtendedResidual e = extended_residual(fs, tau, delta);
      const testing_support::QuadDelta q = testing_support::quad_residual(fs, tau, delta);
      const double fundeq[3] = {FUNDEQ(fs, 1, 0, 0, tau, delta), FUNDEQ(fs, 1, 0, 1, tau, delta),
                                FUNDEQ(fs, 1, 0, 2, tau, delta)};
      const long double ext[3] = {e.A0, e.A1, e.A2};
      const testing_support::Quad ref[3] = {q.A0, q.A1, q.A2};
      const testing_support::Quad size[3] = {q.M0, q.M1, q.M2};
      for (int n = 0; n < 3; ++n) {
        // Relative to the value, or to 1 where it passes near zero (the
        // sums' terms are of order 1 and more, up to 100 times the value
        // in the compressed liquid): the unit rounding of long double,
        // 5.4e-20, over such sums gives up to 1e-17, that of double
        // (1.1e-16) up to 2e-14.  Where the terms exceed 100 times the
        // value, the double sum's rounding grows with them: water's terms
        // in the stretched liquid (294 K, 837 kg/m3) reach 5000 in A1,
        // which is 13, and FUNDEQ's sum is off by 1.9e-12 there; so the
        // double sum is taken relative to 1/100 of the terms' magnitudes
        // where that is the larger.  The long-double sum keeps the scale
        // of the value.
        const double scale = 1.0 + std::fabs(fundeq[n]);
        const double scale_double = 1.0 + std::max(std::fabs(fundeq[n]), static_cast<double>(size[n]) / 100.0);
        const double off_quad = std::fabs(static_cast<double>(ext[n] - ref[n])) / scale;
        const double off_double = std::fabs(static_cast<double>(fundeq[n] - ref[n])) / scale_double;
        EXPECT_LE(off_quad, 4e-17) << "order " << n;
        EXPECT_LE(off_double, 1e-13) << "order " << n;
        worst_quad = std::max(worst_quad, off_quad);
        worst_double = std::max(worst_double, off_double);
      }
    }
  }
  std::ostringstream a, b;
  a << std::setprecision(3) << worst_quad;
  b << std::setprecision(3) << worst_double;
  RecordProperty("max_dev_long_double_from_quad", a.str());
  RecordProperty("max_dev_fundeq_from_quad", b.str());
  EXPECT_TRUE(sink.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(ShippedFluids, ExtendedResidualSums, ::testing::ValuesIn(fluids()),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace norvante
