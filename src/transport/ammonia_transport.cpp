#include "transport/ammonia_transport.hpp"

#include <array>
#include <cmath>

namespace norvante {

namespace {

constexpr double M_AMMONIA = 17.03026;      // g/mol, the molar mass of the correlation
constexpr double AVOGADRO = 6.02214129e23;  // 1/mol
constexpr double EPS_K = 386.0;             // K, energy scaling parameter
constexpr double SIGMA_NM = 0.2957;         // nm, length scaling parameter

// Collision integral S = exp(sum a_i (ln T*)^i), T* = T / (epsilon/k).  The
// published a_0 makes S a hundred times the usual reduced integral, and the
// prefactor (Pa s, with sigma in nm and M in g/mol) carries that factor.
constexpr std::array<double, 5> COLLISION_A = {4.9931822, -0.61122364, 0.0, 0.18535124, -0.11160946};
constexpr double DILUTE_PREFACTOR = 2.1357e-6;

// Initial-density coefficient B = N_A sigma^3 sum b_i T*^(-i/2), i = 0..12.
constexpr std::array<double, 13> VIRIAL_B = {-1.7999496, 46.692621,  -534.60794, 3360.4074, -13019.164,
                                             33414.23,   -58711.743, 71426.686,  -59834.012, 33652.741,
                                             -12027.35,  2434.8205,  -208.07957};

// Residual sum a delta^d tau^t, Pa s, delta = D / 13.2118 mol/dm3,
// tau = 405.4 K / T: the publication's double sum d_ij rho^i / T*^j
// carried on these reducing values.
struct ResidualTerm {
  double a;
  int d, t;
};
constexpr std::array<ResidualTerm, 7> RESIDUAL = {{{4.005040600989671e-06, 3, 0},
                                                   {-1.4107915123955129e-05, 3, 1},
                                                   {3.4760743039321816e-05, 2, 2},
                                                   {4.631310990138071e-06, 4, 2},
                                                   {-3.937374461785061e-06, 4, 3},
                                                   {-1.200075068367531e-05, 2, 4},
                                                   {1.9284977991745303e-06, 4, 4}}};
constexpr double D_REDUCE = 13.2118;  // mol/dm3
constexpr double T_REDUCE = 405.4;    // K

}  // namespace

double ammonia_viscosity_dilute(double T) {
  const double lnT = std::log(T / EPS_K);
  double exponent = 0.0, p = 1.0;
  for (double a : COLLISION_A) {
    exponent += a * p;
    p *= lnT;
  }
  return DILUTE_PREFACTOR * std::sqrt(M_AMMONIA * T) / (SIGMA_NM * SIGMA_NM * std::exp(exponent));
}

double ammonia_viscosity_initial_density(double T, double D) {
  // The terms alternate in sign and are up to 1e5 times their sum: each
  // power is taken directly, not by repeated products, to keep the
  // rounding of the sum small.
  const double Ts = T / EPS_K;
  double sum = 0.0;
  for (std::size_t i = 0; i < VIRIAL_B.size(); ++i) sum += VIRIAL_B[i] * std::pow(Ts, -0.5 * static_cast<double>(i));
  const double sigma = SIGMA_NM * 1e-9;                          // m
  const double B = AVOGADRO * sigma * sigma * sigma * sum;       // m3/mol
  return ammonia_viscosity_dilute(T) * B * (1000.0 * D);         // D to mol/m3
}

double ammonia_viscosity_residual(double T, double D) {
  const double delta = D / D_REDUCE, tau = T_REDUCE / T;
  double sum = 0.0;
  for (const ResidualTerm& r : RESIDUAL) sum += r.a * std::pow(delta, r.d) * std::pow(tau, r.t);
  return sum;
}

double ammonia_viscosity(FluidStore&, double T, double D) {
  return ammonia_viscosity_dilute(T) + ammonia_viscosity_initial_density(T, D) + ammonia_viscosity_residual(T, D);
}

}  // namespace norvante
