#include "transport/methane_transport.hpp"

#include <array>
#include <cmath>

#include "eos/ideal_part.hpp"
#include "eos/properties.hpp"
#include "phase/ancillary.hpp"

namespace norvante {

namespace {

// ---------------------------------------------------------------------------
// Viscosity: Quinones-Cisneros and Deiters, J. Phys. Chem. B 110, 12820
// (2006), their coefficients for methane.  The pressures enter in bar.

constexpr double T_REDUCE_FRICTION = 190.564;  // K

// Dilute gas: eta0 = sum a_i (T/T_REDUCE)^t_i, Pa s.
constexpr std::array<double, 4> DILUTE_A = {2.60536e-06, -1.85247e-05, 2.34216e-05, 0.0};
constexpr std::array<double, 4> DILUTE_T = {0.0, 0.25, 0.5, 0.75};

// Friction coefficients: kappa = (A0 + A1 psi1 + A2 psi2) Gamma^N.
struct FrictionCoefficient {
  std::array<double, 3> A;
  int N;
};
constexpr FrictionCoefficient KAPPA_I = {{3.49668e-08, -1.73176e-08, 0.0}, 1};     // Pa s/bar
constexpr FrictionCoefficient KAPPA_A = {{-3.12118e-08, 1.99422e-10, 0.0}, 1};     // Pa s/bar
constexpr FrictionCoefficient KAPPA_R = {{5.98858e-08, -4.91143e-08, 0.0}, 1};     // Pa s/bar
constexpr FrictionCoefficient KAPPA_II = {{-3.55631e-10, 2.80326e-10, 0.0}, 3};    // Pa s/bar2
constexpr FrictionCoefficient KAPPA_AA = {{-8.52992e-13, -3.58009e-13, 0.0}, 3};   // Pa s/bar2
constexpr FrictionCoefficient KAPPA_DRDR = {{1.60099e-11, 8.50221e-13, 0.0}, 3};   // Pa s/bar2

constexpr double MPA_TO_BAR = 10.0;

double friction_dilute(double T) {
  const double Tr = T / T_REDUCE_FRICTION;
  double eta0 = 0.0;
  for (std::size_t i = 0; i < DILUTE_A.size(); ++i) eta0 += DILUTE_A[i] * std::pow(Tr, DILUTE_T[i]);
  return eta0;
}

double kappa(const FrictionCoefficient& k, double Gamma, double psi1, double psi2) {
  return (k.A[0] + k.A[1] * psi1 + k.A[2] * psi2) * std::pow(Gamma, k.N);
}

// The friction part, Pa s, from the pressures of the loaded equation of
// state at (T, D); at zero density all of them vanish.
double friction_part(FluidStore& fs, double T, double D) {
  if (D <= 0.0) return 0.0;
  const double Gamma = T_REDUCE_FRICTION / T;
  const double psi1 = std::exp(Gamma) - 1.0;
  const double psi2 = std::exp(Gamma * Gamma) - 1.0;
  const double p = MPA_TO_BAR * PFNDA(fs, T, D);
  const double p_r = MPA_TO_BAR * T * DPDT(fs, T, D);  // repulsive pressure, bar
  const double p_a = p - p_r;                          // attractive pressure, bar
  const double p_id = MPA_TO_BAR * D * fs.comp().R * T;  // ideal gas, bar (kJ/dm3 = MPa)
  const double dp_r = p_r - p_id;
  return kappa(KAPPA_I, Gamma, psi1, psi2) * p_id + kappa(KAPPA_A, Gamma, psi1, psi2) * p_a +
         kappa(KAPPA_R, Gamma, psi1, psi2) * dp_r + kappa(KAPPA_II, Gamma, psi1, psi2) * p_id * p_id +
         kappa(KAPPA_AA, Gamma, psi1, psi2) * p_a * p_a + kappa(KAPPA_DRDR, Gamma, psi1, psi2) * dp_r * dp_r;
}

// ---------------------------------------------------------------------------
// Conductivity: Friend, Ely and Ingham, J. Phys. Chem. Ref. Data 18, 583
// (1989).  Their reducing point (their critical point) reduces every term,
// also the equation-of-state derivatives of the critical enhancement:
// those enter as the dimensionless (dP/dT)_D/(D R) and RT/(dP/dD)_T of the
// loaded equation, which do not depend on the reducing values.

constexpr double TC_FRIEND = 190.55;   // K
constexpr double DC_FRIEND = 10.139;   // mol/dm3
constexpr double EPSK_FRIEND = 174.0;  // K, energy parameter of the collision integral

// Viscosity, micro-Pa s: eta0 = 10.50 sqrt(T/EPSK) / Omega22, with
// 1/Omega22 = sum C_i (T/EPSK)^((i-4)/3), i = 1..9.
constexpr std::array<double, 9> C_OMEGA = {-3.0328138281, 16.918880086, -37.189364917,
                                           41.288861858,  -24.61592114, 8.9488430959,
                                           -1.8739245042, 0.2096610139, -0.0096570437074};
// Excess viscosity 12.149 N / (1 + D'), N the terms 1..9, D' the terms 10, 11
// of g_i delta^r_i tau^s_i.
struct PowerTerm {
  double g, r, s;
};
constexpr std::array<PowerTerm, 9> VISCOSITY_NUMERATOR = {{{0.41250137, 1, 0},
                                                           {-0.14390912, 1, 1},
                                                           {0.10366993, 2, 0},
                                                           {0.40287464, 2, 1},
                                                           {-0.24903524, 2, 1.5},
                                                           {-0.12953131, 3, 0},
                                                           {0.06575776, 3, 2},
                                                           {0.02566628, 4, 0},
                                                           {-0.03716526, 4, 1}}};
constexpr std::array<PowerTerm, 2> VISCOSITY_DENOMINATOR = {{{-0.38798341, 1, 0}, {0.03533815, 1, 1}}};

// Residual conductivity, mW/(m K): 6.29638 [sum j_i delta^r tau^s + j7 delta^2 / dsig].
constexpr std::array<PowerTerm, 6> CONDUCTIVITY_RESIDUAL = {{{2.4149207, 1, 0},
                                                             {0.55166331, 3, 0},
                                                             {-0.52837734, 4, 0},
                                                             {0.073809553, 4, 1},
                                                             {0.24465507, 5, 0},
                                                             {-0.047613626, 5, 1}}};
constexpr double J7 = 1.5554612;

// Critical enhancement.
constexpr double CRITICAL_FACTOR = 91.855;  // mW/(m K) micro-Pa s
constexpr double CHI_EXPONENT = 0.4681;
constexpr double F_T = 2.646, F_RHO = 2.678, F_A = -0.637;
constexpr double ZC_FRIEND = 0.28631;   // Pc/(Dc R Tc) of the reducing point
constexpr double SCALED_LIMIT = 0.03;   // |T*| and |rho*| of the scaled region
constexpr double LAMBDA_CRIT = 0.0801, GAMMA_CRIT = 1.19;  // critical isochore
constexpr double BETA = 0.355, WC = -1.401, S_SCALED = -6.098, E_SCALED = 0.287, A_SCALED = 3.352,
                 B_SCALED = 0.732, RC = 0.535, Q_SCALED = 0.1133;

template <std::size_t N>
double power_sum(const std::array<PowerTerm, N>& terms, double delta, double tau) {
  double sum = 0.0;
  for (const PowerTerm& t : terms) sum += t.g * std::pow(delta, t.r) * std::pow(tau, t.s);
  return sum;
}

// Dilute-gas viscosity of Friend, Ely and Ingham, micro-Pa s.
double friend_dilute_viscosity(double T) {
  const double t = T / EPSK_FRIEND;
  double inverse_omega = 0.0;
  for (std::size_t i = 0; i < C_OMEGA.size(); ++i)
    inverse_omega += C_OMEGA[i] * std::pow(t, (static_cast<double>(i) + 1.0 - 4.0) / 3.0);
  return 10.50 * std::sqrt(t) * inverse_omega;
}

// Excess viscosity of Friend, Ely and Ingham, micro-Pa s.
double friend_excess_viscosity(double delta, double tau) {
  return 12.149 * power_sum(VISCOSITY_NUMERATOR, delta, tau) / (1.0 + power_sum(VISCOSITY_DENOMINATOR, delta, tau));
}

// Dilute-gas conductivity, mW/(m K), from the dilute viscosity (micro-Pa s)
// and the ideal-gas Cv0/R of the loaded equation.
double dilute_conductivity(FluidStore& fs, double T, double D, double eta0) {
  const Component& c = fs.comp();
  const double tau = c.TC / T;
  const double cv0_over_R = -tau * tau * DALP02(fs, tau, D / c.DC);
  const double f_int = 1.458850 - 0.4377162 / (T / EPSK_FRIEND);
  return 0.51828 * eta0 * (3.75 - f_int * (1.5 - cv0_over_R));
}

// Residual conductivity, mW/(m K).  Below the critical temperature, on the
// vapour side, the delta^2 term is divided by the reduced saturated vapour
// density at T (from the fluid's ancillary equation); elsewhere by 1.
double residual_conductivity(FluidStore& fs, double T, double D) {
  const double delta = D / DC_FRIEND, tau = TC_FRIEND / T;
  double dsig = 1.0;
  if (T < TC_FRIEND && D < DC_FRIEND) {
    double DV = 0.0;
    D2PEQ(fs, 2, T, DV);
    dsig = DV / DC_FRIEND;
  }
  return 6.29638 * (power_sum(CONDUCTIVITY_RESIDUAL, delta, tau) + J7 * delta * delta / dsig);
}

// The reduced symmetrised compressibility chi = D/Dc (dD/dP)_T Pc/Dc: in the
// scaled region near the critical point from the scaling forms (on the
// critical isochore the power law in |T*|), elsewhere from the equation of
// state.
double reduced_compressibility(FluidStore& fs, double T, double D) {
  const double Tstar = 1.0 - T / TC_FRIEND;
  const double rhostar = 1.0 - D / DC_FRIEND;
  const double aT = std::abs(Tstar), ar = std::abs(rhostar);
  if (aT < SCALED_LIMIT && ar < 1e-16) return LAMBDA_CRIT * std::pow(aT, -GAMMA_CRIT);
  if (aT < SCALED_LIMIT && ar < SCALED_LIMIT) {
    // x = T* |rho*|^(-1/beta), the scaling variable.  theta carries the
    // correction 1 + E (1 + S x)^(2 beta) up to the root x = -1/S of its
    // bracket, where it has come down to 1; beyond it (below the critical
    // temperature: inside the two-phase region) it is 1.
    const double x = Tstar * std::pow(ar, -1.0 / BETA);
    const double omega = WC * x;
    const double theta = x < -1.0 / S_SCALED ? 1.0 + E_SCALED * std::pow(1.0 + S_SCALED * x, 2.0 * BETA) : 1.0;
    return Q_SCALED * std::pow(ar, -A_SCALED) * std::pow(theta, B_SCALED) / (theta + omega * (theta + RC));
  }
  const double delta = D / DC_FRIEND, tau = TC_FRIEND / T;
  const double RT_over_dPdD = fs.comp().R * T / DPDD1(fs, T, D);  // -
  return ZC_FRIEND * delta * tau * RT_over_dPdD;
}

// Critical enhancement, mW/(m K), with the full viscosity of Friend, Ely
// and Ingham (micro-Pa s).
double critical_conductivity(FluidStore& fs, double T, double D, double eta) {
  if (D <= 0.0) return 0.0;
  const double tau = TC_FRIEND / T;
  const double Tstar = 1.0 - T / TC_FRIEND;
  const double rhostar = 1.0 - D / DC_FRIEND;
  const double F = std::exp(-F_T * std::sqrt(std::abs(Tstar)) - F_RHO * rhostar * rhostar - F_A * rhostar);
  const double X = DPDT(fs, T, D) / (D * fs.comp().R);  // (dP/dT)_D / (D R), -
  const double chi = reduced_compressibility(fs, T, D);
  return CRITICAL_FACTOR / (eta * tau * tau) * X * X * std::pow(chi, CHI_EXPONENT) * F;
}

}  // namespace

double methane_viscosity(FluidStore& fs, double T, double D) {
  return friction_dilute(T) + friction_part(fs, T, D);
}

MethaneConductivityParts methane_conductivity_parts(FluidStore& fs, double T, double D) {
  const double eta0 = friend_dilute_viscosity(T);
  const double eta = eta0 + friend_excess_viscosity(D / DC_FRIEND, TC_FRIEND / T);  // micro-Pa s
  MethaneConductivityParts parts;
  parts.dilute = dilute_conductivity(fs, T, D, eta0);
  parts.residual = residual_conductivity(fs, T, D);
  parts.critical = critical_conductivity(fs, T, D, eta);
  parts.viscosity = 1e-6 * eta;
  return parts;
}

double methane_conductivity(FluidStore& fs, double T, double D) {
  const MethaneConductivityParts parts = methane_conductivity_parts(fs, T, D);
  return parts.dilute + parts.residual + parts.critical;
}

}  // namespace norvante
