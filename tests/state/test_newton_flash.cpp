// The Newton flashes for P,T, P,H and P,S against the bracketing searches
// they replace, on the round-trip grid of every shipped fluid: the same
// state to 1e-10 in T and D (the same saturation temperature and quality
// inside the dome), or, where the two differ by more, a new state that
// satisfies the inputs at least as well as the searched one.  And the
// fallback: where Newton cannot settle a state the point solver still
// gives the searched one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "eos/properties.hpp"
#include "phase/newton_flash.hpp"
#include "phase/saturation.hpp"
#include "state/point_solver.hpp"
#include "support/round_trip_grid.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::Expected;
using testing_support::grid_states;
using testing_support::loaded_store;
using testing_support::SHIPPED;

constexpr double SAME = 1.0e-10;  // relative in T and D, absolute in the quality

bool same(double a, double b) { return std::fabs(a - b) <= SAME * std::fabs(b); }

// How far the state (T, D) misses each input of a pair, each relative to
// the rounding scale of its property function: the pressure against
// P + D R T (the ideal-gas term that the residual part corrects), the
// enthalpy against |H| + R T, the entropy against |S| + R.  Below 1e-13
// of that scale a miss is rounding.
struct Misses {
  double P = 0, X = 0;
};

enum class Second { TEMPERATURE, ENTHALPY, ENTROPY };

Misses misses(FluidStore& fs, Second second, double P, double X, double T, double D) {
  const double R = fs.comp().R;
  constexpr double ROUNDING = 1.0e-13;
  Misses m;
  m.P = std::max(std::fabs(PFNDA(fs, T, D) - P) / (P + D * R * T) - ROUNDING, 0.0);
  if (second == Second::ENTHALPY) {
    m.X = std::max(std::fabs(HFNDA(fs, T, D) - X) / (std::fabs(X) + 1000.0 * R * T) - ROUNDING, 0.0);
  } else if (second == Second::ENTROPY) {
    m.X = std::max(std::fabs(SFNDA(fs, T, D) - X) / (std::fabs(X) + 1000.0 * R) - ROUNDING, 0.0);
  }
  return m;
}

struct Flash {
  const char* name;
  Second second;
  PointResult (*flash)(FluidStore&, double, double);
  PointResult (*search)(FluidStore&, double, double);
};

const Flash FLASHES[] = {
    {"P,T", Second::TEMPERATURE, solve_pt, solve_pt_by_search},
    {"P,H", Second::ENTHALPY, solve_ph, solve_ph_by_search},
    {"P,S", Second::ENTROPY, solve_ps, solve_ps_by_search},
};

bool found_state(const PointResult& r) { return r.kind != PointKind::REJECTED; }

double second_input(const Flash& f, const Expected& e) {
  return f.second == Second::TEMPERATURE ? e.T : f.second == Second::ENTHALPY ? e.H : e.S;
}

// Empty when the flash's answer r stands beside the search's answer s at
// the inputs (P, X); else what is wrong.
std::string compare(FluidStore& fs, const Flash& f, double P, double X, const PointResult& r, const PointResult& s) {
  std::ostringstream why;
  why << std::setprecision(17);
  if (r.kind != s.kind) {
    why << "kind " << static_cast<int>(r.kind) << " against the search's " << static_cast<int>(s.kind);
    return why.str();
  }
  if (r.kind == PointKind::REJECTED) {
    if (r.message != s.message || r.refusal != s.refusal) why << "rejected as '" << r.message << "'";
    return why.str();
  }
  if (r.kind == PointKind::SATURATED) {
    if (!same(r.vapor.T, s.vapor.T) || !same(r.liquid.T, s.liquid.T) || r.has_mixture != s.has_mixture ||
        std::fabs(r.quality - s.quality) > SAME) {
      why << "saturated at " << r.vapor.T << " x " << r.quality << ", searched " << s.vapor.T << " x " << s.quality;
    }
    return why.str();
  }
  if (same(r.single.T, s.single.T) && same(r.single.D, s.single.D)) return "";
  const Misses mr = misses(fs, f.second, P, X, r.single.T, r.single.D);
  const Misses ms = misses(fs, f.second, P, X, s.single.T, s.single.D);
  if (mr.P > ms.P || mr.X > ms.X) {
    why << "T " << r.single.T << " D " << r.single.D << " misses P by " << mr.P << ", X by " << mr.X
        << "; searched T " << s.single.T << " D " << s.single.D << " by " << ms.P << ", " << ms.X;
  }
  return why.str();
}

class NewtonFlashAgainstSearch : public ::testing::TestWithParam<const char*> {};

TEST_P(NewtonFlashAgainstSearch, SameStateOrInputsMetBetter) {
  FluidStore fs = loaded_store(GetParam());
  RecordingSink sink;
  fs.sink = &sink;
  fs.MSGON = true;
  fs.IOUT = 1;
  const std::vector<Expected> states = grid_states(fs);
  ASSERT_GT(states.size(), 300u);
  sink.lines.clear();
  int differing = 0, by_search = 0;
  for (const Expected& e : states) {
    for (const Flash& f : FLASHES) {
      // On the saturation line a (P, T) pair is the saturation state, not
      // the grid's mixture.
      if (e.two_phase && f.second == Second::TEMPERATURE) continue;
      const double X = second_input(f, e);
      const PointResult r = f.flash(fs, e.P, X);
      EXPECT_TRUE(sink.lines.empty()) << f.name << " at T " << e.T << " D " << e.D << ": "
                                      << sink.lines.front().record;
      sink.lines.clear();
      const PointResult s = f.search(fs, e.P, X);
      sink.lines.clear();
      const std::string why = compare(fs, f, e.P, X, r, s);
      EXPECT_TRUE(why.empty()) << std::setprecision(17) << f.name << " at T " << e.T << " D " << e.D
                               << (e.two_phase ? " (two-phase)" : "") << ": " << why;
      if (r.kind == PointKind::SINGLE && !(same(r.single.T, s.single.T) && same(r.single.D, s.single.D))) {
        ++differing;
      }
      const bool newton = f.second == Second::TEMPERATURE ? found_state(solve_pt_by_newton(fs, e.P, X))
                          : f.second == Second::ENTHALPY  ? found_state(solve_ph_by_newton(fs, e.P, X))
                                                          : found_state(solve_ps_by_newton(fs, e.P, X));
      by_search += newton ? 0 : 1;
    }
  }
  std::cout << GetParam() << ": " << states.size() << " states, " << differing
            << " single-phase answers beyond 1e-10 of the search, " << by_search << " left to the search\n";
}

INSTANTIATE_TEST_SUITE_P(ShippedFluids, NewtonFlashAgainstSearch, ::testing::ValuesIn(SHIPPED),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace norvante
