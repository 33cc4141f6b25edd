// The ideal-gas integrals from the series built at load against their
// direct evaluation, on every shipped fluid, and the fall-back to the
// direct evaluation where the series do not apply.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eos/ideal_gas.hpp"
#include "eos/ideal_series.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::loaded_store;
using testing_support::SHIPPED;

bool has_planck_einstein_term(const Component& c) {
  for (int k = 0; k < c.NCP0; ++k)
    if (c.CP0A[k] == 1000.0) return true;
  return false;
}

// The component with only its term k, for the magnitudes of the terms.
std::vector<Component> single_terms(const Component& c) {
  std::vector<Component> out;
  for (int k = 0; k < c.NCP0; ++k) {
    Component one = c;
    one.NCP0 = 1;
    one.CP0A[0] = c.CP0A[k];
    one.CP0B[0] = c.CP0B[k];
    one.CP0C[0] = c.CP0C[k];
    out.push_back(one);
  }
  return out;
}

// 10 000 temperatures over the range of the series: both ends, the ends of
// every piece, the rest evenly spread.
std::vector<double> temperatures(const IdealSeries& is) {
  std::vector<double> T = {is.TLO, is.THI};
  for (int i = 1; i < is.NPIECE; ++i) T.push_back(std::exp(is.YLO + i / is.SCALE));
  const int rest = 10000 - static_cast<int>(T.size());
  for (int j = 0; j < rest; ++j) T.push_back(is.TLO + (is.THI - is.TLO) * (j + 0.5) / rest);
  return T;
}

class IdealSeriesOfFluid : public ::testing::TestWithParam<const char*> {};

// Each of the three integrals from the series equals the direct
// evaluation (IDGAS, selector by selector) to 2e-15 of the value, or of
// the sum of the magnitudes of the terms where that is larger.  That sum
// is the scale of the direct evaluation's own rounding: in deuterium and
// parahydrogen Planck-Einstein terms of opposite sign cancel (coefficients
// near +-50 for a Cp0/R near 5), so the direct value is itself uncertain by
// several 1e-15 of its size, while the series are fitted to the terms
// evaluated in extended precision.  Every fluid with a Planck-Einstein
// term has its series.
TEST_P(IdealSeriesOfFluid, SeriesReproduceTheDirectIntegrals) {
  FluidStore fresh = loaded_store(GetParam());
  FluidStore apart = loaded_store(GetParam());
  const Component& c = fresh.comp();
  const IdealSeries& is = c.ideal_series;
  if (!has_planck_einstein_term(c)) GTEST_SKIP() << GetParam() << " has only cheap terms";
  ASSERT_TRUE(is.BUILT) << GetParam();
  const std::vector<Component> terms = single_terms(c);
  for (const double T : temperatures(is)) {
    std::array<double, 3> series;
    ASSERT_TRUE(ideal_series_sums(c, T, series)) << GetParam() << " at T " << T;
    const std::array<double, 3> all = IDGAS_all(fresh, T);
    std::array<double, 3> size{};
    for (const Component& one : terms) {
      const std::array<double, 3> v = term_integrals(one, T, true);
      for (std::size_t m = 0; m < 3; ++m) size[m] += std::fabs(v[m]);
    }
    for (int indx = 0; indx < 3; ++indx) {
      const auto m = static_cast<std::size_t>(indx);
      apart.ideal_cache.reset();
      const double direct = IDGAS(apart, indx, T);
      EXPECT_EQ(all[m], series[m]) << "IDGAS_all takes the series";
      EXPECT_NEAR(series[m], direct, 2e-15 * std::fmax(std::fabs(direct), size[m]))
          << GetParam() << " selector " << indx << " at T " << T;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, IdealSeriesOfFluid, ::testing::ValuesIn(SHIPPED));

// After a change of a Cp0 coefficient (as a test or a caller may make
// after the load) the series no longer apply and the integrals follow the
// new coefficient; outside the range of the series the direct evaluation
// answers too.
TEST(IdealSeriesFallBack, ChangedParametersAndTemperaturesOutsideTheRange) {
  FluidStore fs = loaded_store("Nitrogen");
  Component& c = fs.comp();
  ASSERT_TRUE(c.ideal_series.BUILT);
  const double T = 300.0;
  const std::array<double, 3> before = IDGAS_all(fs, T);

  int einstein = -1;
  for (int k = 0; k < c.NCP0; ++k)
    if (c.CP0A[k] == 1000.0) einstein = k;
  ASSERT_GE(einstein, 0);
  c.CP0B[einstein] *= 1.5;
  fs.ideal_cache.reset();
  std::array<double, 3> unused;
  EXPECT_FALSE(ideal_series_sums(c, T, unused));
  const std::array<double, 3> after = IDGAS_all(fs, T);
  for (int indx = 0; indx < 3; ++indx) {
    const auto m = static_cast<std::size_t>(indx);
    FluidStore apart = loaded_store("Nitrogen");
    apart.comp().CP0B[einstein] = c.CP0B[einstein];
    apart.ideal_cache.reset();
    const double direct = IDGAS(apart, indx, T);
    EXPECT_NE(after[m], before[m]) << "selector " << indx;
    EXPECT_NEAR(after[m], direct, 1e-14 * std::fmax(1.0, std::fabs(direct))) << "selector " << indx;
  }

  FluidStore fresh = loaded_store("Nitrogen");
  const double above = fresh.comp().ideal_series.THI * 1.01;
  EXPECT_FALSE(ideal_series_sums(fresh.comp(), above, unused));
  const std::array<double, 3> outside = IDGAS_all(fresh, above);
  for (int indx = 0; indx < 3; ++indx) {
    FluidStore apart = loaded_store("Nitrogen");
    EXPECT_EQ(outside[static_cast<std::size_t>(indx)], IDGAS(apart, indx, above)) << "selector " << indx;
  }
}

// The series are built only for the term types with costly terms: a
// rational Cp0 (type 30) and a fluid of constants and integer powers keep
// the direct evaluation.
TEST(IdealSeriesFallBack, OtherTypesAndCheapTermsBuildNoSeries) {
  FluidStore rational = loaded_store("Nitrogen");
  Component& c = rational.comp();
  c.ICP0 = 30;
  c.NCP0 = 3;
  c.CP0B[0] = 3.5, c.CP0B[1] = 1e-4, c.CP0B[2] = 1e-5;
  prepare_ideal_series(rational);
  EXPECT_FALSE(c.ideal_series.BUILT);

  FluidStore argon = loaded_store("Argon");
  EXPECT_FALSE(has_planck_einstein_term(argon.comp()));
  EXPECT_FALSE(argon.comp().ideal_series.BUILT);
}

}  // namespace
}  // namespace norvante
