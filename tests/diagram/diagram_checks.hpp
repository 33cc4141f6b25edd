#pragma once
// What the diagram suites share: the reference rows of tests/data (SI
// molar) in the units of a diagram, and the distance of a pixel from the
// subpaths of an SVG path.
//
// The engineering units are converted by their definitions: 1 lbm =
// 0.45359237 kg, 1 ft = 0.3048 m, 1 in = 0.0254 m, 1 lbf = 1 lbm times
// standard gravity 9.80665 m/s2, 1 Btu the thermochemical one (1 lbm
// warmed by 1 F at 4.184 J/(g K)), T(F) = 1.8 T(K) - 459.67.

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/data_rows.hpp"
#include "support/svg_checks.hpp"

namespace norvante::testing_support {


// Reference values (K, MPa, mol/dm3, J/mol, J/(mol K)) in a diagram's
// units: the program's SI (the same units) or engineering.
struct UnitConversion {
  bool engineering = false;
  double molar_mass = 0;  // [g/mol]

  double T(double kelvin) const { return engineering ? 1.8 * kelvin - 459.67 : kelvin; }
  double P(double mpa) const {
    const double psi = 0.45359237 * 9.80665 / (0.0254 * 0.0254);  // Pa
    return engineering ? mpa * 1e6 / psi : mpa;
  }
  double D(double mol_per_dm3) const {
    const double lbm_per_ft3 = 0.45359237 / (0.3048 * 0.3048 * 0.3048);  // kg/m3
    return engineering ? mol_per_dm3 * molar_mass / lbm_per_ft3 : mol_per_dm3;
  }
  double H(double j_per_mol) const {
    const double btu_per_lbm = 4.184 * 5.0 / 9.0;  // kJ/kg
    return engineering ? j_per_mol / molar_mass / btu_per_lbm : j_per_mol;
  }
  double S(double j_per_mol_k) const {
    const double btu_per_lbm_r = 4.184;  // kJ/(kg K)
    return engineering ? j_per_mol_k / molar_mass / btu_per_lbm_r : j_per_mol_k;
  }
};

using PixelPoint = std::pair<double, double>;

// The distance [px] of p from the nearest segment of the polylines.
inline double distance_to(const std::vector<Subpath>& lines, PixelPoint p) {
  double best = std::numeric_limits<double>::infinity();
  for (const Subpath& line : lines) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      const PixelPoint a = line[i], b = i + 1 < line.size() ? line[i + 1] : line[i];
      const double dx = b.first - a.first, dy = b.second - a.second;
      const double length2 = dx * dx + dy * dy;
      double t = length2 > 0 ? ((p.first - a.first) * dx + (p.second - a.second) * dy) / length2 : 0.0;
      t = std::fmax(0.0, std::fmin(1.0, t));
      best = std::fmin(best, std::hypot(p.first - (a.first + t * dx), p.second - (a.second + t * dy)));
    }
  }
  return best;
}

}  // namespace norvante::testing_support
