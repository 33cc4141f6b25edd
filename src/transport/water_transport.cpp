#include "transport/water_transport.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "eos/properties.hpp"
#include "transport/critical_enhancement.hpp"

namespace norvante {

namespace {

// Reducing values of both releases.
constexpr double T_STAR = 647.096;    // K
constexpr double RHO_STAR = 322.0;    // kg/m3
constexpr double P_STAR = 22.064;     // MPa
constexpr double M_WATER = 18.015268;  // g/mol: D (mol/dm3) times M is kg/m3
// The specific gas constant of the 1995 formulation, kJ/(kg K): it reduces
// the isobaric heat capacity in the conductivity's enhancement.
constexpr double R_SPECIFIC = 0.46151805;

// The critical parts' correlation length: xi0 = 0.13 nm, Gamma0 = 0.06,
// nu = 0.63, gamma = 1.239, reference temperature 1.5 T*.
CriticalEnhancementParameters water_scaling() {
  CriticalEnhancementParameters p;
  p.Tc = T_STAR;
  p.Dc = RHO_STAR / M_WATER;  // mol/dm3
  p.Pc = P_STAR;
  p.gamma = 1.239;
  p.nu = 0.63;
  p.GAMMA = 0.06;
  p.zeta0 = 0.13e-9;  // m
  p.T_ref_over_Tc = 1.5;
  return p;
}

double correlation_length_nm(FluidStore& fs, double T, double D) {
  return 1e9 * correlation_length(fs, water_scaling(), T, D);
}

// ---------------------------------------------------------------------------
// Viscosity, IAPWS 2008.

constexpr std::array<double, 4> H_DILUTE = {1.67752, 2.20462, 0.6366564, -0.241605};

// H_ij, i the power of (1/Tb - 1), j that of (rb - 1); zeros are absent terms.
constexpr std::array<std::array<double, 7>, 6> H_RESIDUAL = {{
    {0.520094, 0.222531, -0.281378, 0.161913, -0.0325372, 0.0, 0.0},
    {0.0850895, 0.999115, -0.906851, 0.257399, 0.0, 0.0, 0.0},
    {-1.08374, 1.88797, -0.772479, 0.0, 0.0, 0.0, 0.0},
    {-0.289555, 1.26613, -0.489837, 0.0, 0.0698452, 0.0, -0.00435673},
    {0.0, 0.0, -0.25704, 0.0, 0.0, 0.00872102, 0.0},
    {0.0, 0.120573, 0.0, 0.0, 0.0, 0.0, -0.000593264},
}};

// The critical factor: x_mu, and the wave numbers qC, qD in 1/nm.
constexpr double X_MU = 0.068;
constexpr double Q_C = 1.0 / 1.9, Q_D = 1.0 / 1.1;
// Below this correlation length (nm) the closed form of Y loses digits to
// cancellation and its series is used instead.
constexpr double XI_SWITCH = 0.3817016416;

// sum a_k / Tb^k, the denominator of both dilute-gas parts.
template <std::size_t N>
double inverse_power_sum(const std::array<double, N>& a, double Tb) {
  double sum = 0.0;
  for (std::size_t k = 0; k < N; ++k) sum += a[k] / std::pow(Tb, static_cast<double>(k));
  return sum;
}

// exp(rb sum_ij c_ij (1/Tb - 1)^i (rb - 1)^j), the form of both residual
// factors.
template <std::size_t I, std::size_t J>
double residual_factor(const std::array<std::array<double, J>, I>& c, double Tb, double rb) {
  const double x = 1.0 / Tb - 1.0, y = rb - 1.0;
  double sum = 0.0, xi = 1.0;
  for (const auto& row : c) {
    double yj = 1.0;
    for (double cij : row) {
      sum += cij * xi * yj;
      yj *= y;
    }
    xi *= x;
  }
  return std::exp(rb * sum);
}

double viscosity_dilute(double Tb) { return 100.0 * std::sqrt(Tb) / inverse_power_sum(H_DILUTE, Tb); }

double viscosity_residual(double Tb, double rb) { return residual_factor(H_RESIDUAL, Tb, rb); }

// The function Y of the critical factor mubar2 = exp(x_mu Y), xi in nm.
double critical_Y(double xi) {
  const double c = Q_C * xi, d = Q_D * xi;
  if (xi <= XI_SWITCH) return 0.2 * c * std::pow(d, 5) * (1.0 - c + c * c - 765.0 / 504.0 * d * d);
  const double psi = std::acos(1.0 / std::sqrt(1.0 + d * d));
  const double w = std::sqrt(std::abs((c - 1.0) / (c + 1.0))) * std::tan(0.5 * psi);
  const double L = c > 1.0 ? std::log((1.0 + w) / (1.0 - w)) : 2.0 * std::atan(std::abs(w));
  return std::sin(3.0 * psi) / 12.0 - std::sin(2.0 * psi) / (4.0 * c) +
         (1.0 - 1.25 * c * c) * std::sin(psi) / (c * c) -
         ((1.0 - 1.5 * c * c) * psi - std::pow(std::abs(c * c - 1.0), 1.5) * L) / (c * c * c);
}

// ---------------------------------------------------------------------------
// Conductivity, IAPWS 2011.

constexpr std::array<double, 5> L_DILUTE = {2.443221e-3, 1.323095e-2, 6.770357e-3, -3.454586e-3, 4.096266e-4};

// L_ij, i the power of (1/Tb - 1), j that of (rb - 1).
constexpr std::array<std::array<double, 6>, 5> L_RESIDUAL = {{
    {1.60397357, -0.646013523, 0.111443906, 0.102997357, -0.0504123634, 0.00609859258},
    {2.33771842, -2.78843778, 1.53616167, -0.463045512, 0.0832827019, -0.00719201245},
    {2.19650529, -4.54580785, 3.55777244, -1.40944978, 0.275418278, -0.0205938816},
    {-1.21051378, 1.60812989, -0.621178141, 0.0716373224, 0.0, 0.0},
    {-2.720337, 4.57586331, -3.18369245, 1.1168348, -0.19268305, 0.012913842},
}};

constexpr double LAMBDA_CRITICAL = 177.8514;
constexpr double Q_D_CONDUCTIVITY = 1.0 / 0.4;  // 1/nm
// Below this y = qD xi the enhancement is taken as zero: the bracket of Z
// is then a difference of nearly equal numbers.
constexpr double Y_MIN = 1.2e-7;

double conductivity_dilute(double Tb) { return std::sqrt(Tb) / inverse_power_sum(L_DILUTE, Tb); }

double conductivity_residual(double Tb, double rb) { return residual_factor(L_RESIDUAL, Tb, rb); }

// lambdabar2 = LAMBDA rb cpb Tb Z(y) / mubar, from the equation of state's
// cp and cv at (T, D) and the full viscosity mubar (in micro-Pa s).
double conductivity_critical(FluidStore& fs, double T, double D, double Tb, double rb, double mubar, double xi) {
  const double y = Q_D_CONDUCTIVITY * xi;
  if (y < Y_MIN) return 0.0;
  const double cp = CPFNDA(fs, T, D), cv = CVFNDA(fs, T, D);  // J/(mol K)
  const double cpb = cp / (R_SPECIFIC * M_WATER);             // cp per kg, kJ/(kg K), over R
  const double kappa = cp / cv;
  const double Z = 2.0 / (std::numbers::pi * y) *
                   (((1.0 - 1.0 / kappa) * std::atan(y) + y / kappa) -
                    (1.0 - std::exp(-1.0 / (1.0 / y + y * y / (3.0 * rb * rb)))));
  return LAMBDA_CRITICAL * rb * cpb * Tb * Z / mubar;
}

}  // namespace

WaterViscosityParts water_viscosity_parts(FluidStore& fs, double T, double D) {
  const double Tb = T / T_STAR, rb = D * M_WATER / RHO_STAR;
  WaterViscosityParts parts;
  parts.mubar0 = viscosity_dilute(Tb);
  parts.mubar1 = viscosity_residual(Tb, rb);
  parts.xi_nm = correlation_length_nm(fs, T, D);
  parts.mubar2 = std::exp(X_MU * critical_Y(parts.xi_nm));
  return parts;
}

double water_viscosity(FluidStore& fs, double T, double D) {
  const WaterViscosityParts p = water_viscosity_parts(fs, T, D);
  return 1e-6 * p.mubar0 * p.mubar1 * p.mubar2;
}

WaterConductivityParts water_conductivity_parts(FluidStore& fs, double T, double D) {
  const double Tb = T / T_STAR, rb = D * M_WATER / RHO_STAR;
  const WaterViscosityParts mu = water_viscosity_parts(fs, T, D);
  WaterConductivityParts parts;
  parts.lambdabar0 = conductivity_dilute(Tb);
  parts.lambdabar1 = conductivity_residual(Tb, rb);
  if (D > 0.0) parts.lambdabar2 = conductivity_critical(fs, T, D, Tb, rb, mu.mubar0 * mu.mubar1 * mu.mubar2, mu.xi_nm);
  return parts;
}

double water_conductivity(FluidStore& fs, double T, double D) {
  const WaterConductivityParts p = water_conductivity_parts(fs, T, D);
  return p.lambdabar0 * p.lambdabar1 + p.lambdabar2;  // lambda* = 1 mW/(m K)
}

}  // namespace norvante
