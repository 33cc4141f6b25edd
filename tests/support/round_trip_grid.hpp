#pragma once
// The grid of the point-solver round trips on a shipped fluid: states taken
// as (T, D), inside and outside the two-phase dome, with the pressure,
// enthalpy and entropy that the other input pairs are given.

#include <algorithm>
#include <cmath>
#include <vector>

#include "eos/properties.hpp"
#include "phase/saturation.hpp"
#include "state/point_solver.hpp"
#include "store/fluid_store.hpp"

namespace norvante::testing_support {

// The state a pair must give back.  Single phase: T (K), D (mol/dm3).
// Two phase: the saturation temperature T (K) and the vapour fraction x.
struct Expected {
  bool two_phase = false;
  double T = 0, D = 0, x = 0;
  double P = 0, H = 0, S = 0;  // the values fed back: MPa, J/mol, J/(mol K)
};

// The (T, D) states of the grid that the T,D option accepts, with what
// the other pairs must give back.
inline std::vector<Expected> grid_states(FluidStore& fs) {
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

}  // namespace norvante::testing_support
