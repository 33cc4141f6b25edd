// The shared-power pass of the standard and critical-region forms against
// the term-by-term evaluation it replaces, on every shipped fluid: every
// order of FUNDEQ, the ideal-gas integrals, the property set, and the
// caches shared by the two evaluations.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "eos/ideal_gas.hpp"
#include "eos/properties.hpp"
#include "eos/residual.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::loaded_store;
using testing_support::SHIPPED;

// A fixed pseudo-random sequence in [0, 1).
struct Sequence {
  std::uint32_t x;
  double next() {
    x = x * 1664525u + 1013904223u;
    return static_cast<double>(x) / 4294967296.0;
  }
};

struct Reduced {
  double tau, delta;
};

// States across the fluid's range, the two-phase region included (alpha_r
// is one function there too): T from the triple point to TMAX, D from
// DMAX/100000 to DMAX.
std::vector<Reduced> states_of(const Component& c, int count, std::uint32_t seed) {
  Sequence s{seed};
  std::vector<Reduced> out;
  const double t_low = c.TTRP > 0.0 ? c.TTRP : c.TMIN;
  for (int i = 0; i < count; ++i) {
    const double T = t_low + (c.TMAX - t_low) * s.next();
    const double D = c.DMAX * (1e-5 + (1.0 - 1e-5) * s.next());
    out.push_back({c.TC / T, D / c.DC});
  }
  return out;
}

// The delta factor of order m of an ordinary critical-region term,
// delta^d exp(X delta^l / l) (X = l GAM delta^l), its pieces taken by
// magnitude: where they cancel (d = l = 6 and X near -7 in water's liquid,
// a hundredfold at order 3), one unit of rounding of X moves the factor by
// this much, in either evaluation.
double delta_factor_size(int m, double d, double L, double X) {
  const double x = std::fabs(X);
  switch (m) {
    case 0: return 1.0;
    case 1: return std::fabs(d) + x;
    case 2: return std::fabs(d * (d - 1.0)) + x * (std::fabs(L - 1.0 + 2.0 * d) + x);
    default:
      return std::fabs(d * (d - 1.0) * (d - 2.0)) +
             x * (std::fabs(3.0 * d * (d - 2.0 + L)) + std::fabs((L - 1.0) * (L - 2.0)) +
                  3.0 * x * std::fabs(L - 1.0 + d) + x * x);
  }
}

// The sum of the magnitudes of the terms' contributions to order (m, n)
// that the term-by-term evaluation just summed (the non-analytic terms'
// included, the ordinary critical-region terms' by the pieces of their
// delta factor): the scale of the rounding of any evaluation of that sum.
double contribution_size(const FluidStore& fs, int m, int n) {
  const Component& c = fs.comp();
  const CriticalCache& cc = fs.critical_cache;
  double size = 0.0;
  for (int k = 0; k < c.NTERM; ++k) {
    if (c.IEOS == 3) {
      double term = std::fabs(cc.WDFAC[m][k] * cc.TFAC[n][k]);
      if (c.GAM[k] < 1000.0) {
        const double L = c.LL[k];
        term = std::fmax(term, std::fabs(cc.WDFAC[0][k] * cc.TFAC[n][k]) *
                                   delta_factor_size(m, c.DI[k], L, L * fs.residual_cache.EXPA[k]));
      }
      size += term;
    } else {
      size += std::fabs(c.CN[k] * fs.residual_cache.TERMD[k]);
    }
  }
  if (c.IEOS == 3) {
    for (int i = 0; i < cc.NNA; ++i) {
      const auto u = static_cast<std::size_t>(i);
      size += std::fabs(c.CN[cc.NATERM[u]] * cc.NADER[u][static_cast<std::size_t>(4 * m + n)]);
    }
  }
  return size;
}

class SharedPassOfFluid : public ::testing::TestWithParam<const char*> {};

// Orders 0..3 in each variable (the standard form's delta orders 4..6 as
// well) agree with the term-by-term sum to 1e-14 of the sum of the
// magnitudes of its terms (the value itself where that is larger).
TEST_P(SharedPassOfFluid, EveryOrderAgreesWithTheTermByTermSum) {
  FluidStore fresh = loaded_store(GetParam());
  FluidStore by_term = loaded_store(GetParam());
  const Component& c = fresh.comp();
  const int max_delta_order = c.IEOS == 3 ? 3 : 6;
  for (const Reduced& s : states_of(c, 300, 4711u)) {
    for (int m = 0; m <= max_delta_order; ++m) {
      for (int n = 0; n <= 3; ++n) {
        const double expected = FUNDEQ_reference(by_term, 1, n, m, s.tau, s.delta);
        const double scale = std::fmax(std::fabs(expected), contribution_size(by_term, m, n));
        const double value = FUNDEQ(fresh, 1, n, m, s.tau, s.delta);
        ASSERT_NEAR(value, expected, 1e-14 * scale)
            << GetParam() << " order (" << m << ", " << n << ") at tau " << s.tau << " delta " << s.delta;
        EXPECT_EQ(fresh.IERR, 0);
      }
    }
  }
}

// The three ideal-gas integrals of one pass equal IDGAS selector by
// selector.
TEST_P(SharedPassOfFluid, IdealGasIntegralsOfOnePassEqualEachSelector) {
  FluidStore fresh = loaded_store(GetParam());
  FluidStore apart = loaded_store(GetParam());
  const Component& c = fresh.comp();
  Sequence seq{99u};
  for (int i = 0; i < 200; ++i) {
    const double T = c.TTRP + (c.TMAX - c.TTRP) * seq.next();
    const std::array<double, 3> all = IDGAS_all(fresh, T);
    for (int indx = 0; indx < 3; ++indx) {
      apart.ideal_cache.reset();
      const double one = IDGAS(apart, indx, T);
      EXPECT_NEAR(all[static_cast<std::size_t>(indx)], one, 1e-14 * std::fmax(1.0, std::fabs(one)))
          << GetParam() << " selector " << indx << " at T " << T;
    }
  }
}

// The property set of the shared pass against the term-by-term store, to
// 1e-12 of the value or of its natural size where that is larger: D R T
// for P (a small difference of large numbers in the dense liquid), R T for
// H, R for S.  Cv relative; Cp and W to 1e-10 relative, for they hold
// 1/(dP/dD), which near the spinodals inside the dome (in the states here)
// magnifies the rounding of both evaluations.
TEST_P(SharedPassOfFluid, PropertySetAgreesWithTheTermByTermStore) {
  FluidStore fresh = loaded_store(GetParam());
  FluidStore by_term = loaded_store(GetParam());
  by_term.term_by_term = true;
  const Component& c = fresh.comp();
  const double R = 1000.0 * c.R;  // J/(mol K)
  auto expect_close = [](double value, double expected, double tolerance, double size, const char* what) {
    EXPECT_NEAR(value, expected, tolerance * std::fmax(std::fabs(expected), size)) << what;
  };
  for (const Reduced& s : states_of(c, 200, 1234u)) {
    const double T = c.TC / s.tau, D = s.delta * c.DC;
    SCOPED_TRACE(::testing::Message() << GetParam() << " T " << T << " D " << D);
    expect_close(PFNDA(fresh, T, D), PFNDA(by_term, T, D), 1e-12, D * c.R * T, "P");
    expect_close(HFNDA(fresh, T, D), HFNDA(by_term, T, D), 1e-12, R * T, "H");
    expect_close(SFNDA(fresh, T, D), SFNDA(by_term, T, D), 1e-12, R, "S");
    expect_close(CVFNDA(fresh, T, D), CVFNDA(by_term, T, D), 1e-12, 0.0, "Cv");
    expect_close(CPFNDA(fresh, T, D), CPFNDA(by_term, T, D), 1e-10, 0.0, "Cp");
    expect_close(WFNDA(fresh, T, D), WFNDA(by_term, T, D), 1e-10, 0.0, "W");
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, SharedPassOfFluid, ::testing::ValuesIn(SHIPPED));
// Water and carbon dioxide with their non-analytic terms, ammonia with its
// modified Gaussian ones.
constexpr const char* CRITICAL_REGION_FLUIDS[] = {"Water", "CO2", "Ammonia"};
INSTANTIATE_TEST_SUITE_P(CriticalRegion, SharedPassOfFluid, ::testing::ValuesIn(CRITICAL_REGION_FLUIDS));

// Where the non-analytic terms are largest and least smooth (at and about
// the critical point, either side of it) and at the centres of the
// Gaussian bells: every order FUNDCRT serves (a delta order below zero is
// order 0) from the shared pass with the non-analytic terms on top,
// against the term-by-term sum, to the rounding scale of the sweep above.
TEST(SharedPassNonAnalytic, EveryOrderNearTheCriticalPointAndTheBellCentres) {
  for (const char* name : {"Water", "CO2"}) {
    FluidStore fresh = loaded_store(name);
    FluidStore by_term = loaded_store(name);
    const Component& c = fresh.comp();
    ASSERT_EQ(c.IEOS, 3) << name;
    // The fluid's equation has non-analytic terms and still takes the pass.
    int non_analytic = 0;
    for (int k = 0; k < c.NTERM; ++k) non_analytic += c.GAM[k] == 1001.0 ? 1 : 0;
    EXPECT_GE(non_analytic, 2) << name;
    ASSERT_NE(FUNDEQ_set(fresh, 1.1, 0.9), nullptr) << name;

    std::vector<Reduced> states = {{1.0, 1.0},          {1.0 + 1e-9, 1.0 - 1e-9}, {1.0 - 1e-9, 1.0 + 1e-9},
                                   {1.0 + 1e-6, 1.0},   {1.0, 1.0 - 1e-6},        {1.0 - 1e-4, 1.0 + 1e-3},
                                   {1.001, 0.999},      {0.999, 1.001},           {1.0, 1.3},
                                   {1.02, 1.0},         {0.97, 0.75},             {1.2, 2.5}};
    for (int k = 0, row = 0; k < c.NTERM; ++k) {
      if (c.GAM[k] < 1000.0) continue;
      if (c.GAM[k] == 1000.0) states.push_back({fresh.CRGAM[row], fresh.CRDEL[row]});
      ++row;
    }
    for (const Reduced& s : states) {
      for (int m = -1; m <= 3; ++m) {
        for (int n = 0; n <= 3; ++n) {
          const double expected = FUNDEQ_reference(by_term, 1, n, m, s.tau, s.delta);
          const double scale = std::fmax(std::fabs(expected), contribution_size(by_term, std::max(m, 0), n));
          const double value = FUNDEQ(fresh, 1, n, m, s.tau, s.delta);
          ASSERT_NEAR(value, expected, 1e-14 * scale)
              << name << " order (" << m << ", " << n << ") at tau " << s.tau << " delta " << s.delta;
          EXPECT_FALSE(fresh.residual_cache.BYTERM) << name << ": evaluated term by term";
          EXPECT_EQ(fresh.IERR, 0);
        }
      }
    }
  }
}

// One store asked alternately by both evaluations at the same state gives
// each evaluation's own values exactly: neither reuses the other's
// per-term values or stored results.
TEST(SharedPassCache, AlternatingEvaluationsKeepTheirOwnValues) {
  for (const char* name : {"Nitrogen", "Fluorine"}) {  // critical-region and standard form
    FluidStore mixed = loaded_store(name);
    FluidStore fresh = loaded_store(name);
    FluidStore by_term = loaded_store(name);
    const double tau = 1.7, delta = 2.2;
    for (int m = 0; m <= 3; ++m) {
      for (int n = 0; n <= 3; ++n) {
        SCOPED_TRACE(::testing::Message() << name << " order (" << m << ", " << n << ")");
        EXPECT_EQ(FUNDEQ_reference(mixed, 1, n, m, tau, delta), FUNDEQ_reference(by_term, 1, n, m, tau, delta));
        EXPECT_EQ(FUNDEQ(mixed, 1, n, m, tau, delta), FUNDEQ(fresh, 1, n, m, tau, delta));
      }
    }
  }
}

// The per-fluid constants follow the terms: after a change of a
// coefficient and the reset that a load does, the pass uses the new one.
TEST(SharedPassCache, ResetRebuildsTheConstantsFromTheTerms) {
  FluidStore fs = loaded_store("Nitrogen");
  const double tau = 1.3, delta = 0.8;
  const double before = FUNDEQ(fs, 1, 0, 1, tau, delta);
  fs.comp().CN[0] *= 2.0;
  fs.residual_cache.reset();
  const double after = FUNDEQ(fs, 1, 0, 1, tau, delta);
  const double expected = FUNDEQ_reference(fs, 1, 0, 1, tau, delta);
  EXPECT_NE(after, before);
  EXPECT_NEAR(after, expected, 1e-14 * std::fabs(expected));
}

// FUNDEQ_set offers no shared pass for the cubic forms or in ideal-gas
// mode.
TEST(SharedPassCache, FormsWithoutASharedPassAreAskedOrderByOrder) {
  FluidStore cubic = loaded_store("Nitrogen-PR");
  EXPECT_EQ(FUNDEQ_set(cubic, 1.2, 0.9), nullptr);

  FluidStore ideal = loaded_store("Nitrogen");
  ideal.IDEAL = true;
  EXPECT_EQ(FUNDEQ_set(ideal, 1.2, 0.9), nullptr);
  EXPECT_EQ(FUNDEQ(ideal, 1, 0, 1, 1.2, 0.9), 0.0);

  FluidStore nitrogen = loaded_store("Nitrogen");
  const std::array<double, SET_ORDERS>* set = FUNDEQ_set(nitrogen, 1.2, 0.9);
  ASSERT_NE(set, nullptr);
  // The set's order (1, 0) is what FUNDEQ gives for that order.
  EXPECT_EQ((*set)[1], FUNDEQ(nitrogen, 1, 0, 1, 1.2, 0.9));
  EXPECT_EQ(FUNDEQ_set(nitrogen, 0.0, 0.9), nullptr);
  EXPECT_EQ(FUNDEQ_set(nitrogen, 1.2, -1.0), nullptr);
}

}  // namespace
}  // namespace norvante
