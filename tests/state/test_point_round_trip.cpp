// Round trips through the point solvers on every shipped fluid: a grid of
// states is taken as (T, D), inside and outside the two-phase dome; its
// pressure, enthalpy and entropy, in full precision, are fed back as the
// pairs P,D, P,H, P,S, T,S, D,H and D,S, which must give the same state:
// the same single-phase T and D, or the same saturation temperature and
// quality.  No message of an internal search may reach the sink.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "eos/properties.hpp"
#include "phase/saturation.hpp"
#include "state/point_solver.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::loaded_store;
using testing_support::SHIPPED;

// The state a pair must give back.  Single phase: T (K), D (mol/dm3).
// Two phase: the saturation temperature T (K) and the vapour fraction x.
struct Expected {
  bool two_phase = false;
  double T = 0, D = 0, x = 0;
  double P = 0, H = 0, S = 0;  // the values fed back: MPa, J/mol, J/(mol K)
};

// Relative tolerance on T and D of a single-phase answer, and on T and the
// absolute tolerance on x of a two-phase one.  The solvers converge to
// 5e-10 of the property; a near-critical state moves T or D by more for the
// same property error, so the tolerance is wider there.
constexpr double SINGLE_TOLERANCE = 1e-6;
constexpr double NEAR_CRITICAL_TOLERANCE = 1e-4;
constexpr double QUALITY_TOLERANCE = 1e-6;

bool near(double a, double b, double rel) { return std::fabs(a - b) <= rel * std::fabs(b); }

// What went wrong with one pair at one state, or empty.
std::string mismatch(const PointResult& r, const Expected& e, bool near_critical) {
  std::ostringstream why;
  why.precision(12);
  if (r.kind == PointKind::REJECTED) {
    why << "rejected: " << r.message;
    return why.str();
  }
  if (e.two_phase) {
    if (r.kind != PointKind::SATURATED || !r.has_mixture) return "a single state instead of the two phases";
    const double tol = near_critical ? NEAR_CRITICAL_TOLERANCE : SINGLE_TOLERANCE;
    if (!near(r.vapor.T, e.T, tol) || std::fabs(r.quality - e.x) > (near_critical ? 1e-3 : QUALITY_TOLERANCE)) {
      why << "two-phase T " << r.vapor.T << " x " << r.quality;
    }
    return why.str();
  }
  if (r.kind != PointKind::SINGLE) {
    why << "two phases at T " << r.vapor.T << " instead of one state";
    return why.str();
  }
  const double tol = near_critical ? NEAR_CRITICAL_TOLERANCE : SINGLE_TOLERANCE;
  if (!near(r.single.T, e.T, tol) || !near(r.single.D, e.D, tol)) {
    why << "T " << r.single.T << " D " << r.single.D;
  }
  return why.str();
}

// The (T, D) states of the grid that the T,D option accepts, with what
// the other pairs must give back.
std::vector<Expected> grid_states(FluidStore& fs) {
  const Component& c = fs.comp();
  std::vector<Expected> states;
  auto add = [&](double T, double D) {
    const PointResult r = solve_td(fs, T, D);
    Expected e;
    if (r.kind == PointKind::SINGLE) {
      e = {false, r.single.T, r.single.D, 0, r.single.P, HFNDA(fs, T, D), SFNDA(fs, T, D)};
    } else if (r.kind == PointKind::SATURATED && r.has_mixture) {
      // The mixture's enthalpy and entropy from the saturated states.
      const double x = r.quality;
      e = {true, T, D, x, r.vapor.P, (1 - x) * fs.HSATL + x * fs.HSATV, (1 - x) * fs.SSATL + x * fs.SSATV};
    } else {
      return;  // outside the range, or a two-phase state without a mixture
    }
    states.push_back(e);
  };
  // Temperatures spaced evenly in ln T over the range, densities evenly in
  // ln D from 1e-4 of the highest density up to it.
  constexpr int N_T = 30, N_D = 30, N_DENSE = 12;
  const double t_top = std::min(c.TMAX, 3 * c.TC);
  for (int i = 0; i < N_T; ++i) {
    const double T = c.TMIN * std::pow(t_top / c.TMIN, (i + 0.5) / N_T);
    for (int j = 0; j < N_D; ++j) add(T, c.DMAX * std::pow(1e-4, 1 - (j + 0.5) / N_D));
    // The dense liquid, where the isochores are steep, more closely.
    for (int j = 0; j < N_DENSE; ++j) add(T, c.DMAX * (0.4 + 0.6 * (j + 0.5) / N_DENSE));
  }
  // States near and inside the dome, and mixtures of several qualities.
  if (!fs.IDEAL) {
    // From the triple point up to the top of the saturation line (cut
    // below TC for a fluid whose range ends in the liquid).
    const double t_sat_top = c.DMAX < c.DC ? c.TSATUP : c.TC;
    for (int i = 0; i < 12; ++i) {
      const double T = c.TMIN + (t_sat_top - c.TMIN) * 0.99 * i / 11.0;
      const SatTState sat = SATT(fs, 0, T);
      if (sat.PL != sat.PV) break;  // no mixture for a fluid with two lines
      // Just outside each saturated density, and just inside: near the
      // triple point a liquid density a little inside the dome is a
      // mixture of a quality far below 1e-6.
      for (double f : {1.02, 1.001, 0.99999, 0.999, 0.99}) {
        add(T, sat.DL * f);
        add(T, sat.DV / f);
      }
      for (double x : {1e-6, 1e-4, 0.001, 0.2, 0.5, 0.8, 0.999}) add(T, mixture_density(sat.DL, sat.DV, x));
    }
  }
  return states;
}

struct Pair {
  const char* name;
  std::function<PointResult(FluidStore&, const Expected&)> solve;
};

const Pair PAIRS[] = {
    {"P,D", [](FluidStore& fs, const Expected& e) { return solve_pd(fs, e.P, e.D); }},
    {"P,H", [](FluidStore& fs, const Expected& e) { return solve_ph(fs, e.P, e.H); }},
    {"P,S", [](FluidStore& fs, const Expected& e) { return solve_ps(fs, e.P, e.S); }},
    {"T,S", [](FluidStore& fs, const Expected& e) { return solve_ts(fs, e.T, e.S); }},
    {"D,H", [](FluidStore& fs, const Expected& e) { return solve_dh(fs, e.D, e.H); }},
    {"D,S", [](FluidStore& fs, const Expected& e) { return solve_ds(fs, e.D, e.S); }},
};

class PointRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(PointRoundTrip, EveryPairGivesTheStateBack) {
  FluidStore fs = loaded_store(GetParam());
  RecordingSink sink;
  fs.sink = &sink;
  fs.MSGON = true;
  fs.IOUT = 1;
  const Component& c = fs.comp();
  const std::vector<Expected> states = grid_states(fs);
  ASSERT_GT(states.size(), 300u);
  sink.lines.clear();

  int tried = 0, failed = 0, two_phase = 0;
  for (const Expected& e : states) {
    two_phase += e.two_phase ? 1 : 0;
    const bool near_critical = std::fabs(e.T / c.TC - 1) < 0.02 && std::fabs(e.D / c.DC - 1) < 0.3;
    for (const Pair& pair : PAIRS) {
      ++tried;
      const PointResult r = pair.solve(fs, e);
      std::string why = mismatch(r, e, near_critical);
      if (!sink.lines.empty()) {
        why += " message: " + sink.lines.front().record;
        sink.lines.clear();
      }
      if (why.empty()) continue;
      ++failed;
      ADD_FAILURE() << std::setprecision(17) << pair.name << " at T " << e.T << " D " << e.D
                    << (e.two_phase ? " (two-phase x " + std::to_string(e.x) + ")" : "") << ": " << why;
    }
  }
  std::cout << GetParam() << ": " << states.size() << " states (" << two_phase << " two-phase), " << tried
            << " round trips, " << failed << " failures\n";
}

INSTANTIATE_TEST_SUITE_P(ShippedFluids, PointRoundTrip, ::testing::ValuesIn(SHIPPED),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace norvante
