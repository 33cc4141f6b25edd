// Density with enthalpy (D,H) or entropy (D,S) inside and just outside the
// two-phase dome, through the solvers the single-point menu calls.
//
// A two-phase state is made from a saturation temperature T and a quality
// x: the saturated states at T give the mixture density, enthalpy and
// entropy.  Given D and H (or S) back, the saturated liquid and vapour must
// come back at T, with the mixture at x (at x = 0 or 1 the saturated phase
// may come back as the single state it also is).  States just outside the dome stay
// single states at their own temperature, and an enthalpy or entropy below
// the lowest mixture of its density stays rejected.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "eos/properties.hpp"
#include "phase/saturation.hpp"
#include "state/limit_check.hpp"
#include "state/point_solver.hpp"
#include "store/fluid_store.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::LoadedFluid;

// The fluids of the grid: pure fluids of every kind of range, the quantum
// fluids, and air (distinct bubble and dew states).
const char* const GRID_FLUIDS[] = {"Nitrogen", "Argon",    "Methane", "Ethane", "CO",   "Oxygen",
                                   "Helium",   "Hydrogen", "Parahyd", "Neon",   "Xenon", "Air"};

// Saturation temperatures as fractions of the way from TMIN to the top of
// the saturation line, and qualities, the ends included.
const double T_FRACTIONS[] = {0.001, 0.25, 0.5, 0.75, 0.98};
const double QUALITIES[] = {0.0, 1.0e-4, 0.25, 0.5, 0.75, 0.9999, 1.0};

double saturation_top(const Component& c) {
  double top = std::min(c.TC, c.TMAX);
  if (c.DMAX < c.DC) top = std::min(top, c.TSATUP);
  return top;
}

// The saturated states at T and the mixture of quality x between them.
struct Mixture {
  double DL, DV, D, H, S;
};

Mixture mixture_at(FluidStore& fs, double T, double x) {
  const SatTState sat = SATT(fs, 0, T);
  const double H = fs.HSATL + x * (fs.HSATV - fs.HSATL);
  const double S = fs.SSATL + x * (fs.SSATV - fs.SSATL);
  return {sat.DL, sat.DV, mixture_density(sat.DL, sat.DV, x), H, S};
}

std::string where(const std::string& fluid, double T, double x) {
  return fluid + " T = " + std::to_string(T) + " K, x = " + std::to_string(x);
}

class DensityCaloricTwoPhase : public ::testing::TestWithParam<const char*> {};

TEST_P(DensityCaloricTwoPhase, GivesTheSaturationTemperatureAndTheQuality) {
  LoadedFluid fluid(GetParam());
  FluidStore& fs = *fluid.fs;
  const Component& c = fs.comp();
  const bool pure = c.PVTMIN == c.PLTMIN;
  for (const double f : T_FRACTIONS) {
    const double T = c.TMIN + f * (saturation_top(c) - c.TMIN);
    for (const double x : QUALITIES) {
      SCOPED_TRACE(where(GetParam(), T, x));
      const Mixture m = mixture_at(fs, T, x);
      for (const bool enthalpy : {true, false}) {
        SCOPED_TRACE(enthalpy ? "D,H" : "D,S");
        const PointResult r = enthalpy ? solve_dh(fs, m.D, m.H) : solve_ds(fs, m.D, m.S);
        if ((x == 0.0 || x == 1.0) && r.kind == PointKind::SINGLE) {
          // A saturated phase itself is also a single state of the fluid.
          EXPECT_NEAR(r.single.T, T, 1e-9 * T);
          continue;
        }
        ASSERT_EQ(r.kind, PointKind::SATURATED) << r.message;
        EXPECT_NEAR(r.liquid.T, T, 1e-9 * T);
        EXPECT_NEAR(r.vapor.T, T, 1e-9 * T);
        EXPECT_NEAR(r.liquid.D, m.DL, 1e-8 * m.DL);
        EXPECT_NEAR(r.vapor.D, m.DV, 1e-8 * m.DV);
        if (pure) {
          ASSERT_TRUE(r.has_mixture);
          EXPECT_FALSE(r.mixture_unavailable);
          EXPECT_NEAR(r.quality, x, 1e-8);
          EXPECT_NEAR(mixture_density(r.liquid.D, r.vapor.D, r.quality), m.D, 1e-8 * m.D);
        } else {
          // Air: the bubble and dew states, and the word that there is no
          // mixture line, as for T,D and P,H in its band.
          EXPECT_FALSE(r.has_mixture);
          EXPECT_TRUE(r.mixture_unavailable);
        }
      }
    }
  }
}

// Just outside the dome the state is a single state at its temperature, as
// before; below the lowest mixture of its density it is out of bounds.
TEST_P(DensityCaloricTwoPhase, OutsideTheDomeNothingChanges) {
  LoadedFluid fluid(GetParam());
  FluidStore& fs = *fluid.fs;
  const Component& c = fs.comp();
  for (const double f : T_FRACTIONS) {
    const double T = c.TMIN + f * (saturation_top(c) - c.TMIN);
    SCOPED_TRACE(where(GetParam(), T, -1));
    const Mixture m = mixture_at(fs, T, 0.5);
    for (const double D : {m.DL * (1 + 1e-3), m.DV * (1 - 1e-3)}) {
      if (CKLMTS(fs, T, D, 0).D == 0) continue;  // compressed liquid beyond the range
      const double H = HFNDA(fs, T, D), S = SFNDA(fs, T, D);
      for (const PointResult& r : {solve_dh(fs, D, H), solve_ds(fs, D, S)}) {
        ASSERT_EQ(r.kind, PointKind::SINGLE) << D << " mol/dm3: " << r.message;
        EXPECT_NEAR(r.single.T, T, 1e-8 * T) << D << " mol/dm3";
        EXPECT_EQ(r.single.D, D);
      }
    }
    // The mixture of density m.D is coldest at TMIN: less enthalpy or
    // entropy than it has there belongs to no state of this density.
    const Mixture bottom = mixture_at(fs, c.TMIN, 0.0);
    const double x_bottom = (1.0 / m.D - 1.0 / bottom.DL) / (1.0 / bottom.DV - 1.0 / bottom.DL);
    const Mixture coldest = mixture_at(fs, c.TMIN, x_bottom);
    ASSERT_NEAR(coldest.D, m.D, 1e-9 * m.D);
    const PointResult h = solve_dh(fs, m.D, coldest.H - 1.0e-3 * std::max(1.0, std::fabs(coldest.H)));
    EXPECT_EQ(h.kind, PointKind::REJECTED);
    EXPECT_EQ(h.message, ENTHALPY_OUT);
    const PointResult s = solve_ds(fs, m.D, coldest.S - 1.0e-3 * std::max(1.0, std::fabs(coldest.S)));
    EXPECT_EQ(s.kind, PointKind::REJECTED);
    EXPECT_EQ(s.message, ENTROPY_OUT);
  }
}

INSTANTIATE_TEST_SUITE_P(Fluids, DensityCaloricTwoPhase, ::testing::ValuesIn(GRID_FLUIDS),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace norvante
