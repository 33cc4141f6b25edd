// The Newton flashes for P,T, P,H, P,S, T,S, D,H and D,S against the
// bracketing searches they replace, on the round-trip grid of every shipped
// fluid: the same state to 1e-10 in T and D (the same saturation
// temperature and quality inside the dome), or, where the two differ by
// more, a new state that satisfies the inputs at least as well as the
// searched one; and the same rejections.  And the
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
#include "phase/ancillary.hpp"
#include "phase/density_solver.hpp"
#include "phase/enthalpy_entropy_solvers.hpp"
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

// The first input of a pair, and the second.  A given temperature or
// density is the state's own: only the second input can be missed.
enum class First { PRESSURE, TEMPERATURE, DENSITY };
enum class Second { TEMPERATURE, ENTHALPY, ENTROPY };

Misses misses(FluidStore& fs, First first, Second second, double P, double X, double T, double D) {
  const double R = fs.comp().R;
  constexpr double ROUNDING = 1.0e-13;
  Misses m;
  if (first == First::PRESSURE) m.P = std::max(std::fabs(PFNDA(fs, T, D) - P) / (P + D * R * T) - ROUNDING, 0.0);
  if (second == Second::ENTHALPY) {
    m.X = std::max(std::fabs(HFNDA(fs, T, D) - X) / (std::fabs(X) + 1000.0 * R * T) - ROUNDING, 0.0);
  } else if (second == Second::ENTROPY) {
    m.X = std::max(std::fabs(SFNDA(fs, T, D) - X) / (std::fabs(X) + 1000.0 * R) - ROUNDING, 0.0);
  }
  return m;
}

struct Flash {
  const char* name;
  First first;
  Second second;
  PointResult (*flash)(FluidStore&, double, double);
  PointResult (*search)(FluidStore&, double, double);
  PointResult (*newton)(FluidStore&, double, double);  // Newton alone, without the fallback
};

const Flash FLASHES[] = {
    {"P,T", First::PRESSURE, Second::TEMPERATURE, solve_pt, solve_pt_by_search, solve_pt_by_newton},
    {"P,H", First::PRESSURE, Second::ENTHALPY, solve_ph, solve_ph_by_search, solve_ph_by_newton},
    {"P,S", First::PRESSURE, Second::ENTROPY, solve_ps, solve_ps_by_search, solve_ps_by_newton},
    {"T,S", First::TEMPERATURE, Second::ENTROPY, solve_ts, solve_ts_by_search, solve_ts_by_newton},
    {"D,H", First::DENSITY, Second::ENTHALPY, solve_dh, solve_dh_by_search, solve_dh_by_newton},
    {"D,S", First::DENSITY, Second::ENTROPY, solve_ds, solve_ds_by_search, solve_ds_by_newton},
};

bool found_state(const PointResult& r) { return r.kind != PointKind::REJECTED; }

double first_input(const Flash& f, const Expected& e) {
  return f.first == First::PRESSURE ? e.P : f.first == First::TEMPERATURE ? e.T : e.D;
}

double second_input(const Flash& f, const Expected& e) {
  return f.second == Second::TEMPERATURE ? e.T : f.second == Second::ENTHALPY ? e.H : e.S;
}

// Empty when the flash's answer r stands beside the search's answer s at
// the inputs (A, X); else what is wrong.
std::string compare(FluidStore& fs, const Flash& f, double A, double X, const PointResult& r, const PointResult& s) {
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
  const Misses mr = misses(fs, f.first, f.second, A, X, r.single.T, r.single.D);
  const Misses ms = misses(fs, f.first, f.second, A, X, s.single.T, s.single.D);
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
  constexpr std::size_t N = std::size(FLASHES);
  int differing[N] = {}, by_search[N] = {};
  for (const Expected& e : states) {
    for (std::size_t k = 0; k < N; ++k) {
      const Flash& f = FLASHES[k];
      // On the saturation line a (P, T) pair is the saturation state, not
      // the grid's mixture.
      if (e.two_phase && f.first == First::PRESSURE && f.second == Second::TEMPERATURE) continue;
      const double A = first_input(f, e), X = second_input(f, e);
      const PointResult r = f.flash(fs, A, X);
      EXPECT_TRUE(sink.lines.empty()) << f.name << " at T " << e.T << " D " << e.D << ": "
                                      << sink.lines.front().record;
      sink.lines.clear();
      const PointResult s = f.search(fs, A, X);
      sink.lines.clear();
      const std::string why = compare(fs, f, A, X, r, s);
      EXPECT_TRUE(why.empty()) << std::setprecision(17) << f.name << " at T " << e.T << " D " << e.D
                               << (e.two_phase ? " (two-phase)" : "") << ": " << why;
      if (r.kind == PointKind::SINGLE && !(same(r.single.T, s.single.T) && same(r.single.D, s.single.D))) {
        ++differing[k];
      }
      by_search[k] += found_state(f.newton(fs, A, X)) ? 0 : 1;
      sink.lines.clear();
    }
  }
  std::cout << GetParam() << ": " << states.size() << " states; single-phase answers beyond 1e-10 of the search, "
            << "and states left to the search:";
  for (std::size_t k = 0; k < N; ++k) std::cout << " " << FLASHES[k].name << " " << differing[k] << "/" << by_search[k];
  std::cout << "\n";
}

INSTANTIATE_TEST_SUITE_P(ShippedFluids, NewtonFlashAgainstSearch, ::testing::ValuesIn(SHIPPED),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// States where the Newton flash gives up and the point solver falls back
// to the search: the P,H inputs of a state (T, D), which must come back.
struct FallbackCase {
  const char* fluid;
  double T;  // K; 0 for the fluid's TMIN
  double D;  // mol/dm3
  const char* why;
};

const FallbackCase FALLBACKS[] = {
    // Below the triple-point pressure on the TMIN isotherm itself: the
    // iteration keeps off the wall of its region and cannot end on it.
    {"Nitrogen", 0.0, 0.023597612221932272, "vapour at TMIN"},
    // A dense fluid at 570 MPa, far from the isobar's state at TC that
    // the iteration starts from.
    {"Hydrogen", 90.136754802732099, 68.025749395880851, "dense supercritical fluid"},
};

TEST(NewtonFlashFallback, SearchGivesTheStateWhereNewtonGivesUp) {
  for (const FallbackCase& k : FALLBACKS) {
    FluidStore fs = loaded_store(k.fluid);
    const double T = k.T == 0.0 ? fs.comp().TMIN : k.T;
    const double P = PFNDA(fs, T, k.D), H = HFNDA(fs, T, k.D);
    const PointResult newton = solve_ph_by_newton(fs, P, H);
    EXPECT_EQ(newton.kind, PointKind::REJECTED) << k.fluid << " " << k.why;
    EXPECT_TRUE(newton.message.empty()) << k.fluid << " " << k.why;
    const PointResult r = solve_ph(fs, P, H);
    const PointResult s = solve_ph_by_search(fs, P, H);
    ASSERT_EQ(r.kind, PointKind::SINGLE) << k.fluid << " " << k.why;
    EXPECT_EQ(r.single.T, s.single.T) << k.fluid << " " << k.why;
    EXPECT_EQ(r.single.D, s.single.D) << k.fluid << " " << k.why;
    EXPECT_NEAR(r.single.T, T, 1e-8 * T) << k.fluid << " " << k.why;
    EXPECT_NEAR(r.single.D, k.D, 1e-8 * k.D) << k.fluid << " " << k.why;
  }
}

// Inputs of T,S, D,H and D,S that name no valid state, each taken from a
// state (T, D) just beyond the range: the Newton flash settles none of
// them, and the point solver gives the search's rejection, with its words
// and its reason.
struct BeyondCase {
  const char* pair;
  double T_factor;  // T = T_factor * TMAX above 1, else 100 K
  double D_factor;  // D = D_factor * DMAX
  const char* why;
};

const BeyondCase BEYOND[] = {
    {"T,S", 0.0, 1.05, "a liquid denser than DMAX"},
    {"D,H", 1.2, 0.5, "hotter than TMAX"},
    {"D,S", 1.2, 0.001, "a gas hotter than TMAX"},
};

TEST(NewtonFlashFallback, SearchGivesTheRejectionWhereNoStateLies) {
  FluidStore fs = loaded_store("Nitrogen");
  const Component& c = fs.comp();
  for (const BeyondCase& k : BEYOND) {
    const double T = k.T_factor > 1.0 ? k.T_factor * c.TMAX : 100.0;
    const double D = k.D_factor * c.DMAX;
    const double H = HFNDA(fs, T, D), S = SFNDA(fs, T, D);
    const std::string pair = k.pair;
    PointResult newton, r, s;
    if (pair == "T,S") {
      newton = solve_ts_by_newton(fs, T, S);
      r = solve_ts(fs, T, S);
      s = solve_ts_by_search(fs, T, S);
    } else if (pair == "D,H") {
      newton = solve_dh_by_newton(fs, D, H);
      r = solve_dh(fs, D, H);
      s = solve_dh_by_search(fs, D, H);
    } else {
      newton = solve_ds_by_newton(fs, D, S);
      r = solve_ds(fs, D, S);
      s = solve_ds_by_search(fs, D, S);
    }
    EXPECT_EQ(newton.kind, PointKind::REJECTED) << k.pair << " " << k.why;
    EXPECT_TRUE(newton.message.empty()) << k.pair << " " << k.why;
    ASSERT_EQ(r.kind, PointKind::REJECTED) << k.pair << " " << k.why;
    EXPECT_FALSE(r.message.empty()) << k.pair << " " << k.why;
    EXPECT_EQ(r.message, s.message) << k.pair << " " << k.why;
    EXPECT_EQ(r.refusal, s.refusal) << k.pair << " " << k.why;
  }
}

// Water vapour at 643.36 K, 0.994 TC, a little below its saturation
// pressure (21.0957 MPa) and above the ancillary one (21.0935 MPa), by
// which DOFPT picks the phase: its root is then the liquid's, inside the
// dome.  The search still gives the vapour, as the Newton flash does: the
// state of the pressure, beyond the saturated vapour's density.
TEST(PressureTemperatureSearch, VapourBetweenTheAncillaryAndTheSaturationPressure) {
  FluidStore fs = loaded_store("Water");
  const double T = 643.35664, D = 11.30800848552976;
  const double P = PFNDA(fs, T, D);
  double P_ancillary = 0.0;
  P2PEQ(fs, 2, T, P_ancillary);
  const SatTState sat = SATT(fs, 0, T);
  ASSERT_LT(P_ancillary, P);
  ASSERT_LT(P, sat.PV);
  const PointResult s = solve_pt_by_search(fs, P, T);
  ASSERT_EQ(s.kind, PointKind::SINGLE) << s.message;
  EXPECT_LT(s.single.D, sat.DV);
  EXPECT_NEAR(s.single.D, D, 1e-8 * D);
  EXPECT_NEAR(PFNDA(fs, T, s.single.D), P, 1e-10 * P);
  // DOFPT meets the pressure to 5e-10 of itself: on this flat isotherm
  // near TC that leaves the density free by a few 1e-10.
  const PointResult r = solve_pt(fs, P, T);
  ASSERT_EQ(r.kind, PointKind::SINGLE);
  EXPECT_NEAR(r.single.D, s.single.D, 1e-8 * D);
}

// A compressed liquid beyond DMAX (ammonia, no melting line: DMAX is the
// saturated liquid at TMIN) is refused, by the search as by Newton: the
// equation's other root on that isotherm lies inside the dome (a loop of
// the equation at 10.7 mol/dm3) and is no state.
TEST(PressureTemperatureSearch, LiquidBeyondTheRangeIsNotReplacedByARootInsideTheDome) {
  FluidStore fs = loaded_store("Ammonia");
  const double T = 197.495;
  const SatTState sat = SATT(fs, 0, T);
  // The loop's root at 12.5 MPa, which the search once answered as a vapour.
  const double D_loop = DOFPT(fs, 2, T, 12.5);
  EXPECT_GT(D_loop, 1000.0 * sat.DV);
  EXPECT_LT(D_loop, sat.DL);
  for (const double P : {10.227052, 12.5, 20.0}) {  // MPa
    SCOPED_TRACE("P = " + std::to_string(P) + " MPa");
    EXPECT_EQ(solve_pt_by_search(fs, P, T).kind, PointKind::REJECTED);
    EXPECT_EQ(solve_pt(fs, P, T).kind, PointKind::REJECTED);
  }
  // Inside the range the liquid is found.
  const PointResult inside = solve_pt_by_search(fs, 5.0, T);
  ASSERT_EQ(inside.kind, PointKind::SINGLE);
  EXPECT_GT(inside.single.D, sat.DL);
}

// The iterations themselves on nitrogen at 100 K, below TC: the liquid
// and the vapour root of one isotherm, each on its own branch, to the
// rounding of the pressure; and a branch whose lower end does not bound
// the root gives none.
TEST(NewtonFlashIterations, DensityOnEachBranchOfAnIsotherm) {
  FluidStore fs = loaded_store("Nitrogen");
  const double T = 100.0;
  const SatTState sat = SATT(fs, 0, T);
  ASSERT_GT(sat.DL, sat.DV);
  const double P_liquid = 2.0 * sat.PL, P_vapour = 0.5 * sat.PV;
  const double DL = density_by_newton(fs, T, P_liquid, sat.DL, sat.DL, fs.comp().DMAX, false);
  const double DV = density_by_newton(fs, T, P_vapour, sat.DV * 0.5, 0.0, sat.DV, true);
  ASSERT_GT(DL, sat.DL);
  ASSERT_LT(DV, sat.DV);
  EXPECT_NEAR(PFNDA(fs, T, DL), P_liquid, 1e-13 * (P_liquid + DL * fs.comp().R * T));
  EXPECT_NEAR(PFNDA(fs, T, DV), P_vapour, 1e-14 * P_vapour);
  // The searched densities of the same states.
  EXPECT_NEAR(DL, DOFPT(fs, 1, T, P_liquid), 1e-9 * DL);
  EXPECT_NEAR(DV, DOFPT(fs, 2, T, P_vapour), 1e-9 * DV);
  // The vapour's pressure sought from the saturated liquid up: the start
  // already lies above the pressure, so the liquid branch has no root.
  EXPECT_EQ(density_by_newton(fs, T, P_vapour, sat.DL, sat.DL, fs.comp().DMAX, false), 0.0);
}

TEST(NewtonFlashIterations, StateFromTheSaturatedVapourAndOnlyInsideItsBox) {
  FluidStore fs = loaded_store("Nitrogen");
  const Component& c = fs.comp();
  // A superheated vapour near 1 MPa, 250 K, from (T, D) and back.
  const double T = 250.0, D = DOFPT(fs, 2, T, 1.0);
  const double P = PFNDA(fs, T, D);
  const SatPState sat = SATP(fs, 0, P);
  const FlashBox vapour{sat.TV, c.TMAX, 0.0, sat.DV};
  for (Caloric by : {Caloric::ENTHALPY, Caloric::ENTROPY}) {
    const double X = by == Caloric::ENTHALPY ? HFNDA(fs, T, D) : SFNDA(fs, T, D);
    const FlashState s = state_by_newton(fs, by, P, X, sat.TV, sat.DV, vapour);
    ASSERT_TRUE(s.converged);
    EXPECT_NEAR(s.T, T, 1e-11 * T);
    EXPECT_NEAR(s.D, D, 1e-9 * D);
    // The liquid's side of the line holds no such state.
    const FlashBox liquid{c.TMIN, sat.TL, sat.DL, c.DMAX};
    EXPECT_FALSE(state_by_newton(fs, by, P, X, sat.TL, sat.DL, liquid).converged);
  }
}

// The one-unknown iterations on nitrogen: the density at (T, S) on each
// side of the saturation line at 100 K and above TC, and the temperature
// along an isochore at an enthalpy and an entropy, each against the state
// (T, D) the inputs were taken from; and a root beyond a wall gives none.
TEST(NewtonFlashIterations, DensityAtAnEntropyOnEachSideOfTheSaturationLine) {
  FluidStore fs = loaded_store("Nitrogen");
  const Component& c = fs.comp();
  const double T = 100.0;
  const SatTState sat = SATT(fs, 0, T);
  ASSERT_GT(sat.DL, sat.DV);
  const struct {
    double T, D, DLO, DHI;
    bool bounds_lo, bounds_hi;
    const char* what;
  } cases[] = {
      {T, 0.3 * sat.DV, 0.0, sat.DV, false, true, "vapour below DV"},
      {T, 1.02 * sat.DL, sat.DL, c.DMAX, true, false, "liquid above DL"},
      {300.0, 12.0, 0.0, c.DMAX, false, false, "dense supercritical"},
      {300.0, 1.0e-3, 0.0, c.DMAX, false, false, "dilute supercritical"},
  };
  for (const auto& k : cases) {
    const double S = SFNDA(fs, k.T, k.D);
    const double D0 = k.bounds_hi ? k.DHI : k.bounds_lo ? k.DLO : c.DC;
    const double D = density_at_entropy_by_newton(fs, k.T, S, D0, k.DLO, k.DHI, k.bounds_lo, k.bounds_hi);
    EXPECT_NEAR(D, k.D, 1e-12 * k.D) << k.what;
    // The searched density of the same state, which is sought to 5e-10
    // of S: in a dilute gas (dS/d ln D = -R) about 1e-8 of D.
    EXPECT_NEAR(D, DOFST(fs, k.T, S), 1e-7 * k.D) << k.what;
  }
  // The vapour's entropy sought on the liquid's side of the line: the
  // saturated liquid's entropy already lies above it, so no root.
  const double S_vapour = SFNDA(fs, T, 0.3 * sat.DV);
  EXPECT_EQ(density_at_entropy_by_newton(fs, T, S_vapour, sat.DL, sat.DL, c.DMAX, true, false), 0.0);
}

TEST(NewtonFlashIterations, TemperatureAlongAnIsochoreWithinItsWalls) {
  FluidStore fs = loaded_store("Nitrogen");
  const Component& c = fs.comp();
  const struct {
    double T, D;
  } states[] = {{80.0, 29.0}, {150.0, 0.05}, {400.0, 8.0}, {1500.0, 20.0}};
  for (const auto& k : states) {
    for (Caloric by : {Caloric::ENTHALPY, Caloric::ENTROPY}) {
      const double X = by == Caloric::ENTHALPY ? HFNDA(fs, k.T, k.D) : SFNDA(fs, k.T, k.D);
      const double T = temperature_on_isochore_by_newton(fs, by, k.D, X, c.TC, c.TMIN, c.TMAX);
      EXPECT_NEAR(T, k.T, 1e-12 * k.T) << "T " << k.T << " D " << k.D;
      // A range that ends below the state holds no root.
      EXPECT_EQ(temperature_on_isochore_by_newton(fs, by, k.D, X, c.TMIN, c.TMIN, 0.9 * k.T), 0.0)
          << "T " << k.T << " D " << k.D;
    }
  }
}

}  // namespace
}  // namespace norvante
