#include "transport/hydrogen_transport.hpp"

#include <array>
#include <cmath>

namespace norvante {

namespace {

// ---------------------------------------------------------------------------
// Viscosity: Muzny, Huber and Kazakov, J. Chem. Eng. Data 58, 969 (2013).

constexpr double AVOGADRO = 6.02214129e23;  // 1/mol, the CODATA 2010 value of the fit
constexpr double M_H2 = 2.01588;            // g/mol
constexpr double EPS_K = 30.41;             // K, energy scaling parameter
constexpr double SIGMA = 0.297;             // nm, length scaling parameter

// ln S*(T*) = sum a_i (ln T*)^i: the reduced effective cross section.
constexpr std::array<double, 5> CROSS_SECTION = {0.20963, -0.455274, 0.143602, -0.0335325, 0.00276981};

// B*(T*) = sum b_i T*^-i: the reduced second viscosity virial coefficient
// of Rainwater and Friend.
constexpr std::array<double, 7> VIRIAL = {-0.187, 2.4871, 3.7151, -11.0972, 9.0965, -3.8292, 0.5166};

// The higher-order term c1 rho_r^2 exp(c2 T_r + c3/T_r + c4 rho_r^2/(c5 + T_r) + c6 rho_r^6).
constexpr double C1 = 6.43449673e-6;  // Pa s
constexpr double C2 = 0.0456334068, C3 = 0.232797868, C4 = 0.95832612, C5 = 0.127941189, C6 = 0.363576595;
constexpr double T_SCALE = 33.145;         // K, the critical temperature of normal hydrogen
constexpr double RHO_SCALE = 1.0 / 0.011;  // kg/m3

// The Rainwater-Friend term eta1 = eta0 B rho, as a factor on eta0.
double initial_density_factor(double T, double D) {
  const double inv = EPS_K / T;  // 1/T*
  double B = 0.0, p = 1.0;
  for (double b : VIRIAL) {
    B += b * p;
    p *= inv;
  }
  const double sigma_m = SIGMA * 1e-9;
  const double B_eta = AVOGADRO * sigma_m * sigma_m * sigma_m * B;  // m3/mol
  return B_eta * 1000.0 * D;                                         // D in mol/m3
}

double higher_order(double T, double D) {
  const double Tr = T / T_SCALE;
  const double rr = D * M_H2 / RHO_SCALE;  // D*M is the mass density, kg/m3
  const double rr2 = rr * rr;
  return C1 * rr2 * std::exp(C2 * Tr + C3 / Tr + C4 * rr2 / (C5 + Tr) + C6 * rr2 * rr2 * rr2);
}

// ---------------------------------------------------------------------------
// Conductivity: Assael, Assael, Huber, Perkins and Takata,
// J. Phys. Chem. Ref. Data 40, 033101 (2011), normal hydrogen.  The
// critical constants are those of the equation of state of Leachman et al.
// (2009), with which it was fitted.

const HydrogenConductivityCoefficients NORMAL_HYDROGEN = {
    33.145,
    31.262,
    M_H2,
    {-0.340976, 4.58820, -1.45080, 0.326394, 0.00316939, 0.000190592, -1.13900e-6, 0.0},
    7,
    {138.497, -22.1878, 4.57151, 1.0, 0.0, 0.0, 0.0},
    4,
    {0.0363081, -0.0207629, 0.031481, -0.0143097, 0.0017498},
    {0.0018337, -0.00886716, 0.015826, -0.0106283, 0.00280673},
    {.Tc = 33.145,
     .Dc = 15.508,
     .Pc = 1.2964,
     .R0 = 1.01,
     .gamma = 1.2415,
     .nu = 0.63,
     .GAMMA = 0.052,
     .zeta0 = 1.5e-10,
     .qD = 1.0 / 0.4e-9,
     .T_ref_over_Tc = 1.5},
};

double polynomial(const double* c, int n, double x) {
  double sum = 0.0;
  for (int i = n - 1; i >= 0; --i) sum = sum * x + c[i];
  return sum;
}

}  // namespace

double assael_hydrogen_dilute(const HydrogenConductivityCoefficients& k, double T) {
  const double Tr = T / k.Tc;
  return 1000.0 * polynomial(k.A, k.NA, Tr) / polynomial(k.B, k.NB, Tr);  // W/(m K) to mW/(m K)
}

double assael_hydrogen_residual(const HydrogenConductivityCoefficients& k, double T, double D) {
  const double Tr = T / k.Tc;
  const double delta = D * k.M / k.rhoc;  // D*M in kg/m3
  double sum = 0.0, p = 1.0;
  for (int i = 0; i < 5; ++i) {
    p *= delta;
    sum += (k.B1[i] + k.B2[i] * Tr) * p;
  }
  return 1000.0 * sum;  // W/(m K) to mW/(m K)
}

double hydrogen_viscosity_dilute(double T) {
  const double lnT = std::log(T / EPS_K);
  double lnS = 0.0;
  for (int i = static_cast<int>(CROSS_SECTION.size()) - 1; i >= 0; --i) lnS = lnS * lnT + CROSS_SECTION[i];
  // 2.1357e-8 gives Pa s with M in g/mol, T in K and sigma in nm.
  return 2.1357e-8 * std::sqrt(M_H2 * T) / (SIGMA * SIGMA * std::exp(lnS));
}

double hydrogen_viscosity_residual(double T, double D) {
  return hydrogen_viscosity_dilute(T) * initial_density_factor(T, D) + higher_order(T, D);
}

double hydrogen_viscosity(FluidStore&, double T, double D) {
  return hydrogen_viscosity_dilute(T) + hydrogen_viscosity_residual(T, D);
}

double hydrogen_conductivity_dilute(double T) { return assael_hydrogen_dilute(NORMAL_HYDROGEN, T); }

double hydrogen_conductivity_residual(double T, double D) { return assael_hydrogen_residual(NORMAL_HYDROGEN, T, D); }

double hydrogen_conductivity_critical(FluidStore& fs, double T, double D, double viscosity) {
  return critical_enhancement(fs, NORMAL_HYDROGEN.critical, T, D, viscosity);
}

double hydrogen_conductivity(FluidStore& fs, double T, double D) {
  return hydrogen_conductivity_dilute(T) + hydrogen_conductivity_residual(T, D) +
         hydrogen_conductivity_critical(fs, T, D, hydrogen_viscosity(fs, T, D));
}

}  // namespace norvante
