/*
 * Computes the relative permittivity from temperature and density with one of two closed formulas,
 * picked by exact, case-sensitive comparison of the fluid's name. The list of names stands both in
 * the query and in DECNST, so a change to one must be made in the other.
 */
#include "transport/dielectric_constant.hpp"

#include <array>
#include <cmath>

namespace norvante {

namespace {

double ethane(double T, double D) {
  const double DP = D / 1000.0;  // mol/cm3
  const double PM = 11.18 + 30.7 * DP - 1627.0 * DP * DP - 0.021 * T * DP;  // molar polarisation, cm3/mol
  // Solves (e - 1)/(e + 2) = DP PM for e. At 300 K and 10 mol/dm3, DP is 0.01, PM about 11.26 and
  // e about 1.381.
  return (1.0 + 2.0 * DP * PM) / (1.0 - DP * PM);
}

// Terms N_k delta^i_k tau^j_k of the water correlation factor, k = 1..11.
struct GTerm {
  double N;
  int i;
  double j;
};
constexpr std::array<GTerm, 11> WATER_G = {{
    {0.978224486826, 1, 0.25},
    {-0.957771379375, 1, 1.0},
    {0.237511794148, 1, 2.5},
    {0.714692244396, 2, 1.5},
    {-0.298217036956, 3, 1.5},
    {-0.108863472196, 3, 2.5},
    {0.949327488264e-01, 4, 2.0},
    {-0.980469816509e-02, 5, 2.0},
    {0.165167634970e-04, 6, 5.0},
    {0.937359795772e-04, 7, 0.5},
    {-0.123179218720e-09, 10, 10.0},
}};
constexpr double WATER_N12 = 0.196096504426e-02;

double water(const Component& c, double T, double D) {
  const double delta = D / c.DC;
  const double tau = c.TC / T;
  double g = 1.0;
  // Each term has a positive power of delta, so g stays 1 at zero density.
  for (const auto& term : WATER_G) g += term.N * std::pow(delta, term.i) * std::pow(tau, term.j);
  // Kept out of the table because it depends on T through a fixed 228 K, not through tau.
  g += WATER_N12 * delta * std::pow(T / 228.0 - 1.0, -1.2);

  constexpr double NA = 6.0221367e+23;     // 1/mol
  constexpr double MU = 6.138e-30;         // dipole moment, C m
  constexpr double ALPHA = 1.636e-40;      // mean polarisability, C2/(J m2)
  constexpr double EPS0 = 8.854187817e-12; // permittivity of free space, C2/(J m)
  constexpr double K = 1.380658e-23;       // Boltzmann constant, J/K
  const double N = NA * (1000.0 * D);      // number density, 1/m3
  const double A = N * g * MU * MU / (EPS0 * K * T);
  const double B = N * ALPHA / (3.0 * EPS0);
  // At zero density A and B vanish and this gives (1 + 3)/4 = 1.
  return (1.0 + A + 5.0 * B + std::sqrt(9.0 + 2.0 * A + 18.0 * B + A * A + 10.0 * A * B + 9.0 * B * B)) /
         (4.0 - 4.0 * B);
}

}  // namespace

bool has_dielectric_correlation(const FluidStore& fs) {
  const Component& c = fs.comp();
  return c.FLNAME == "Ethane" || c.FLNAME == "Water" || c.FLNAME == "WATER";
}

double DECNST(FluidStore& fs, double T, double D) {
  const Component& c = fs.comp();
  if (c.FLNAME == "Ethane") return ethane(T, D);
  if (c.FLNAME == "Water" || c.FLNAME == "WATER") return water(c, T, D);
  // No real result is 0, since even the empty limit gives 1, so callers can tell this value apart.
  return 0.0;
}

}  // namespace norvante
