// Round trips through the point solvers on every shipped fluid: a grid of
// states is taken as (T, D), inside and outside the two-phase dome; its
// pressure, enthalpy and entropy, in full precision, are fed back as the
// pairs P,D, P,H, P,S, T,S, D,H and D,S, which must give the same state:
// the same single-phase T and D, or the same saturation temperature and
// quality.  No message of an internal search may reach the sink.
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

// Relative tolerance on T and D of a single-phase answer, and on T and the
// absolute tolerance on x of a two-phase one.  The solvers converge to
// 5e-10 of the property; a near-critical state moves T or D by more for the
// same property error, so the tolerance is wider there.
constexpr double SINGLE_TOLERANCE = 1e-6;
constexpr double NEAR_CRITICAL_TOLERANCE = 1e-4;
constexpr double QUALITY_TOLERANCE = 1e-6;

bool near(double a, double b, double rel) { return std::fabs(a - b) <= rel * std::fabs(b); }

// The two-phase mixture of a saturated answer: T, P, D and the caloric
// values weighted by the vapour fraction.
struct Mixture {
  double T, P, D, H, S;
};

Mixture mixture_of(FluidStore& fs, const PointResult& r) {
  const double x = r.quality;
  const PhaseState& l = r.liquid;
  const PhaseState& v = r.vapor;
  return {v.T, v.P, mixture_density(l.D, v.D, x),
          (1 - x) * HFNDA(fs, l.T, l.D) + x * HFNDA(fs, v.T, v.D),
          (1 - x) * SFNDA(fs, l.T, l.D) + x * SFNDA(fs, v.T, v.D)};
}

// Whether the mixture has the state's value of the input named by `var`
// (P, T, D, H or S) to the single-phase tolerance; H and S relative to
// their size or to R T and R, since water's are zero at the triple point.
bool input_met(char var, const Mixture& m, const Expected& e, double R) {
  const double tol = SINGLE_TOLERANCE;
  switch (var) {
    case 'P': return near(m.P, e.P, tol);
    case 'T': return near(m.T, e.T, tol);
    case 'D': return near(m.D, e.D, tol);
    case 'H': return std::fabs(m.H - e.H) <= tol * std::max(std::fabs(e.H), R * e.T);
    case 'S': return std::fabs(m.S - e.S) <= tol * std::max(std::fabs(e.S), R);
    default: return false;
  }
}

// What went wrong with one pair (named "X,Y") at one state, or empty.
// Below water's density maximum (near 277 K) the liquid's entropy rises
// with density along an isotherm, so the T and S of a compressed liquid
// just above the saturated one are met by a two-phase mixture too; the
// program answers the mixture, and a mixture that meets both inputs of a
// single-phase state is a right answer.
std::string mismatch(FluidStore& fs, const char* pair, const PointResult& r, const Expected& e, bool near_critical) {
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
  if (r.kind == PointKind::SATURATED && r.has_mixture) {
    const Mixture m = mixture_of(fs, r);
    const double R = fs.comp().R;
    if (input_met(pair[0], m, e, R) && input_met(pair[2], m, e, R)) return "";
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
      std::string why = mismatch(fs, pair.name, r, e, near_critical);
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
