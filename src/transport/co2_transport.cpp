#include "transport/co2_transport.hpp"

#include <array>
#include <cmath>

#include "transport/critical_enhancement.hpp"

namespace norvante {

namespace {

constexpr double M_CO2 = 44.0098;          // g/mol, that of the correlations and of the equation of state
constexpr double AVOGADRO = 6.02214129e23;  // 1/mol, the CODATA 2010 value the correlations were fitted with

// Dilute-gas viscosity: 1.0055 mPa s sqrt(T) over
// a0 + a1 T^(1/6) + a2 exp(a3 T^(1/3)) + (a4 + a5 T^(1/3)) / exp(T^(1/3)) + a6 sqrt(T), T in K.
constexpr std::array<double, 7> DILUTE_A = {1749.35489318835,  -369.069300007128, 5423856.34887691, -2.21283852168356,
                                            -269503.247933569, 73145.021531826,   5.34368649509278};

// Initial-density (second viscosity virial) coefficient
// B = N_A sigma^3 sum b_i T*^t_i, T* = T / (epsilon/k).
constexpr double EPS_K = 200.76;        // K
constexpr double SIGMA = 0.378421e-9;   // m
constexpr std::array<double, 9> VIRIAL_B = {-19.572881, 219.73999,  -1015.3226, 2471.0125,  -3375.1717,
                                            2491.6597,  -787.26086, 14.085455,  -0.34664158};
constexpr std::array<double, 9> VIRIAL_T = {0.0, -0.25, -0.5, -0.75, -1.0, -1.25, -1.5, -2.5, -5.5};

// Residual viscosity eta_tL [c1 Tr rho_r^3 + (rho_r^2 + rho_r^g) / (Tr - c2)], Tr = T / T_t,
// rho_r the mass density over that of the saturated liquid at the triple point.
constexpr double C1 = 0.360603235428487, C2 = 0.121550806591497, G = 8.06282737481277;
constexpr double T_TRIPLE = 216.592;    // K
constexpr double RHO_TL = 1178.53;      // kg/m3
constexpr double R_FIT = 8.31451;       // J/(mol K), the gas constant of the fit
constexpr double CBRT_AVOGADRO = 84446887.43579945;  // N_A^(1/3), as the fit took it

// eta_tL = rho_tL^(2/3) sqrt(R T_t) / (M^(1/6) N_A^(1/3)), Pa s (SI units: M in kg/mol).
double triple_liquid_viscosity() {
  return std::pow(RHO_TL, 2.0 / 3.0) * std::sqrt(R_FIT * T_TRIPLE) / (std::pow(M_CO2 / 1000.0, 1.0 / 6.0) * CBRT_AVOGADRO);
}

// Dilute-gas conductivity sqrt(Tr) / sum L_k Tr^-k mW/(m K), Tr = T / 304.1282 K.
constexpr std::array<double, 4> DILUTE_L = {0.0151874307, 0.028067404, 0.022856419, -0.0074162421};
constexpr double TC = 304.1282;        // K, the critical temperature of Span and Wagner
constexpr double RHO_C_FIT = 467.6;   // kg/m3, the reducing density of the residual conductivity

// Residual conductivity sum (B1_i + B2_i Tr) (rho / rho_c)^i, i = 1..6, W/(m K)
// (the published form; Tr = T / Tc).
constexpr std::array<double, 6> RESIDUAL_B1 = {0.0100128, 0.0560488, -0.081162, 0.0624337, -0.0206336, 0.00253248};
constexpr std::array<double, 6> RESIDUAL_B2 = {0.00430829, -0.0358563, 0.067148, -0.0522855, 0.0174571, -0.00196414};

// The critical enhancement, scaled with the critical point of Span and
// Wagner (1996), which the shipped file carries; its reference temperature
// is 456.19 K.
constexpr CriticalEnhancementParameters CRITICAL = {.Tc = TC,
                                                    .Dc = 10.6249063,
                                                    .Pc = 7.3773,
                                                    .R0 = 1.02,
                                                    .gamma = 1.239,
                                                    .nu = 0.63,
                                                    .GAMMA = 0.052,
                                                    .zeta0 = 1.5e-10,
                                                    .qD = 1.0 / 0.4e-9,
                                                    .T_ref_over_Tc = 456.19 / TC};

}  // namespace

double co2_viscosity_dilute(double T) {
  const double c = std::cbrt(T);
  const auto& a = DILUTE_A;
  const double den = a[0] + a[1] * std::pow(T, 1.0 / 6.0) + a[2] * std::exp(a[3] * c) + (a[4] + a[5] * c) / std::exp(c) +
                     a[6] * std::sqrt(T);
  return 1.0055e-3 * std::sqrt(T) / den;
}

double co2_viscosity_initial_density(double T, double D) {
  const double Ts = T / EPS_K;
  double sum = 0.0;
  for (std::size_t i = 0; i < VIRIAL_B.size(); ++i) sum += VIRIAL_B[i] * std::pow(Ts, VIRIAL_T[i]);
  const double B = AVOGADRO * SIGMA * SIGMA * SIGMA * sum;  // m3/mol
  return co2_viscosity_dilute(T) * B * (1000.0 * D);        // D to mol/m3
}

double co2_viscosity_residual(double T, double D) {
  const double Tr = T / T_TRIPLE;
  const double rr = D * M_CO2 / RHO_TL;  // D*M is kg/m3
  return triple_liquid_viscosity() * (C1 * Tr * rr * rr * rr + (rr * rr + std::pow(rr, G)) / (Tr - C2));
}

double co2_viscosity(FluidStore&, double T, double D) {
  return co2_viscosity_dilute(T) + co2_viscosity_initial_density(T, D) + co2_viscosity_residual(T, D);
}

double co2_conductivity_dilute(double T) {
  const double Tr = T / TC;
  const auto& L = DILUTE_L;
  return std::sqrt(Tr) / (L[0] + L[1] / Tr + L[2] / (Tr * Tr) + L[3] / (Tr * Tr * Tr));  // mW/(m K)
}

double co2_conductivity_residual(double T, double D) {
  const double Tr = T / TC, delta = D * M_CO2 / RHO_C_FIT;
  double sum = 0.0, p = 1.0;
  for (std::size_t i = 0; i < RESIDUAL_B1.size(); ++i) {
    p *= delta;
    sum += (RESIDUAL_B1[i] + RESIDUAL_B2[i] * Tr) * p;
  }
  return 1000.0 * sum;  // W/(m K) to mW/(m K)
}

double co2_conductivity_critical(FluidStore& fs, double T, double D, double viscosity) {
  return critical_enhancement(fs, CRITICAL, T, D, viscosity);
}

double co2_conductivity(FluidStore& fs, double T, double D) {
  return co2_conductivity_dilute(T) + co2_conductivity_residual(T, D) +
         co2_conductivity_critical(fs, T, D, co2_viscosity(fs, T, D));
}

}  // namespace norvante
