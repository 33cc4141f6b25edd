// The non-analytic terms of water's and carbon dioxide's equations: the
// closed forms of the six orders of the shared pass against the jets that
// give every order exactly, at and about the critical point (where the
// terms are least smooth), in the stretched liquid and in the gas.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "eos/shared_pass.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::loaded_store;

constexpr double NON_ANALYTIC = 1001.0;

struct NonAnalyticTerm {
  int k, row;  // index in the term list, row of the critical-region table
};

std::vector<NonAnalyticTerm> non_analytic_terms(const FluidStore& fs) {
  std::vector<NonAnalyticTerm> out;
  const Component& c = fs.comp();
  for (int k = 0, row = 0; k < c.NTERM; ++k) {
    if (c.GAM[k] < 1000.0) continue;
    if (c.GAM[k] == NON_ANALYTIC) out.push_back({k, row});
    ++row;
  }
  return out;
}

struct State {
  double tau, delta;
};

// Distances of 1e-9 to 1e-3 from the critical point on every side, the
// point itself (both distances at the 1e-10 guard) and the lines delta = 1
// and tau = 1, a stretched liquid (below its saturated density at 300 K in
// water, 0.87 Tc in carbon dioxide's) and a dilute and a dense gas.
const State kStates[] = {
    {1.0, 1.0},          {1.0 + 1e-9, 1.0 - 1e-9}, {1.0 - 1e-9, 1.0 + 1e-9}, {1.0 - 1e-9, 1.0 - 1e-9},
    {1.0, 1.0 + 1e-8},   {1.0 + 1e-7, 1.0},        {1.0 - 1e-6, 1.0 + 1e-6}, {1.0 + 1e-5, 1.0 - 1e-4},
    {1.0 - 1e-4, 1.001}, {1.001, 0.999},           {0.999, 1.0},             {1.0, 1.003},
    {2.157, 2.9},        {1.15, 2.2},              {1.5, 0.01},              {1.05, 0.4},
};

// Slots 4 m + n of the six orders of the shared pass.
bool shared_slot(std::size_t s) { return s == 0 || s == 1 || s == 2 || s == 4 || s == 5 || s == 8; }

TEST(NonAnalyticOrders, ClosedFormsAgreeWithTheJetsToRounding) {
  for (const char* name : {"Water", "CO2"}) {
    FluidStore fs = loaded_store(name);
    const std::vector<NonAnalyticTerm> terms = non_analytic_terms(fs);
    ASSERT_GE(terms.size(), 2u) << name;
    for (const NonAnalyticTerm& t : terms) {
      for (const State& s : kStates) {
        std::array<double, 16> jet{}, all{}, six{};
        non_analytic_derivatives_jet(fs.comp(), fs, t.k, t.row, s.tau, s.delta, jet);
        non_analytic_derivatives(fs.comp(), fs, t.k, t.row, s.tau, s.delta, all, NonAnalyticOrders::all);
        non_analytic_derivatives(fs.comp(), fs, t.k, t.row, s.tau, s.delta, six, NonAnalyticOrders::shared_six);
        for (std::size_t slot = 0; slot < 16; ++slot) {
          SCOPED_TRACE(::testing::Message() << name << " term " << t.k << " order (" << slot / 4 << ", "
                                            << slot % 4 << ") at tau " << s.tau << " delta " << s.delta);
          ASSERT_TRUE(std::isfinite(jet[slot]));
          if (shared_slot(slot)) {
            EXPECT_NEAR(all[slot], jet[slot], 1e-13 * std::fabs(jet[slot]));
            EXPECT_EQ(six[slot], all[slot]);  // one closed form for both requests
          } else {
            EXPECT_EQ(all[slot], jet[slot]);       // the higher orders stay the jets'
            EXPECT_TRUE(std::isnan(six[slot]));  // and are not formed for the pass
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace norvante
