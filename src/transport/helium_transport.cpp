#include "transport/helium_transport.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "eos/properties.hpp"

namespace norvante {

namespace {

// ---------------------------------------------------------------------------
// Viscosity: Arp, McCarty and Friend, NIST Technical Note 1334 (1998).
// Internal unit micro-g/(cm s) = 1e-7 Pa s; density in g/cm3.

// F(x) = f0/x + f1 + f2 x + f3 x^2 + f4 x^3, x = ln T.
using LogPolynomial = std::array<double, 5>;
constexpr LogPolynomial L0 = {-0.135311743, 1.00347841, 1.20654649, -0.149564551, 0.012520841};
constexpr LogPolynomial B = {-47.5295259, 87.6799309, -42.0741589, 8.33128289, -0.589252385};
constexpr LogPolynomial C = {547.309267, -904.870586, 431.404928, -81.4504854, 5.37008433};
constexpr LogPolynomial D3 = {-1684.39324, 3331.0863, -1632.19172, 308.804413, -20.2936367};

// Above this temperature the dilute gas follows h0 T^h1 exp(h2/T + h3/T^2 + h4).
constexpr double T_HIGH_DILUTE = 100.0;  // K
constexpr double H0 = 196.0, H1 = 0.71938, H2 = 12.451, H3 = -295.67, H4 = -4.1249;
// The functions of ln T are held at their value here above it.
constexpr double T_CAP = 300.0;  // K

constexpr double MICROGRAM_PER_CM_S = 1e-7;  // Pa s

double log_polynomial(const LogPolynomial& f, double x) {
  return f[0] / x + f[1] + x * (f[2] + x * (f[3] + x * f[4]));
}

// ---------------------------------------------------------------------------
// Conductivity: Hands and Arp, Cryogenics 21, 697 (1981).  W/(m K) inside,
// mass density in kg/m3.

// Dilute gas: a0 T^a1 exp(b1/T + b2/T^2 + b3/T^3 + b4/T^4).
constexpr double A0 = 0.0027870034, A1 = 0.7034007057;
constexpr double B1 = 3.739232544, B2 = -26.20316969, B3 = 59.82252246, B4 = -49.26397634;

// Excess in the mass density rho (kg/m3): linear, cubic and rho^2 ln(rho/RHO_REF).
constexpr std::array<double, 11> CE = {1.86297053e-4,  -7.275964435e-7, -1.427549651e-4, 3.290833592e-5,
                                       -5.213335363e-8, 4.492659933e-8,  -5.924416513e-9, 7.087321137e-6,
                                       -6.013335678e-6, 8.067145814e-7,  3.995125013e-7};
constexpr double RHO_REF = 68.0;  // kg/m3

// Critical enhancement, switched on for T_CRIT_LOW < T < T_CRIT_HIGH.
constexpr double T_CRIT_LOW = 3.5, T_CRIT_HIGH = 12.0;        // K
constexpr double TC_HA = 5.18992, RHOC_HA = 69.158, PC_HA = 227460.0;  // K, kg/m3, Pa
// The scaled equation of helium near its critical point.
constexpr double X0 = 0.392, E1 = 2.8461, E2 = 0.27156;
constexpr double BETA = 0.3554, GAMMA = 1.1743, DELTA = 4.304;
constexpr double DT_SCALE = 0.2, DR_SCALE = 0.25;
// Amplitude: with K in 1/Pa, T in K, (dP/dT) in Pa/K, rho in kg/m3 and the
// viscosity in Pa s the enhancement comes out in W/(m K).
constexpr double A1_TIMES_A2 = 3.4685233e-17 * 3.726229668;

double dilute_conductivity(double T) {
  const double y = 1.0 / T;
  return A0 * std::pow(T, A1) * std::exp(y * (B1 + y * (B2 + y * (B3 + y * B4))));
}

double excess_conductivity(double T, double rho) {
  if (rho <= 0.0) return 0.0;  // rho^2 ln(rho) goes to 0 with rho
  const double t1 = std::cbrt(T), t2 = t1 * t1;
  const double linear = CE[0] + CE[1] * T + CE[2] * t1 + CE[3] * t2;
  const double cubic = CE[4] + CE[5] * t1 + CE[6] * t2;
  const double logarithmic = CE[7] + CE[8] * t1 + CE[9] * t2 + CE[10] / T;
  return linear * rho + cubic * rho * rho * rho + logarithmic * rho * rho * std::log(rho / RHO_REF);
}

// The scaled isothermal compressibility, 1/Pa, at the mass density rho,
// the signed reduced temperature distance dT = T/Tc - 1 and the reduced
// density distance dR = |1 - rho/rhoc| from the critical point of the
// correlation: the chemical potential of the scaled equation is
// Delta mu ~ Delta rho |Delta rho|^(delta-1) h(x) in the scaling variable
// x = dT/dR^(1/beta), with
//   h(x) = E1 u [1 + E2 u^(2 beta)]^((gamma-1)/(2 beta)),  u = 1 + x/x0,
// zero on the coexistence curve x = -x0 and growing as x^gamma on the
// critical isochore, so that the compressibility there goes as dT^-gamma.
// (Read with x = (dT/dR)^(1/beta) and u^(2/beta) in h instead, the form
// gives up to thousands of times the equation of state's compressibility
// and negative values over part of the ellipse above Tc; this one stays
// within -45 % and +25 % of it there.)  Not a number at x <= -x0, inside
// the two-phase region of the scaled equation.
double scaled_compressibility(double rho, double dT, double dR) {
  const double reduced = rho / RHOC_HA;
  const double m = (GAMMA - 1.0) / (2.0 * BETA);
  const double x = dR > 0.0 ? dT * std::pow(dR, -1.0 / BETA) : std::copysign(HUGE_VAL, dT);
  if (x > 1e20) {
    // The critical isochore: dR^(delta-1) h and dR^(delta-1) x h' come
    // to E1 E2^m (dT/x0)^gamma and gamma/beta times it, as
    // beta (delta - 1) = gamma.
    return 1.0 / (PC_HA * reduced * reduced * E1 * std::pow(E2, m) * std::pow(dT / X0, GAMMA));
  }
  const double u = 1.0 + x / X0;
  const double u2b = std::pow(u, 2.0 * BETA);
  const double g = 1.0 + E2 * u2b;
  const double gm = std::pow(g, m);
  const double h = E1 * u * gm;
  const double dh = E1 / X0 * gm * (1.0 + (GAMMA - 1.0) * E2 * u2b / g);  // dh/dx
  return 1.0 / (PC_HA * reduced * reduced * std::pow(dR, DELTA - 1.0) * (DELTA * h - x / BETA * dh));
}

// The critical enhancement, W/(m K), with the helium viscosity eta (Pa s).
double critical_conductivity(FluidStore& fs, double T, double D, double rho, double eta) {
  if (!(T > T_CRIT_LOW && T < T_CRIT_HIGH) || D <= 0.0) return 0.0;
  const double dPdD = 1e6 * DPDD1(fs, T, D);     // Pa dm3/mol
  const double KT = 1.0 / (D * dPdD);            // isothermal compressibility, 1/Pa
  const double dPdT = 1e6 * DPDT(fs, T, D);      // Pa/K
  const double dT = T / TC_HA - 1.0, dR = std::abs(1.0 - rho / RHOC_HA);
  // Inside the ellipse W <= 1 about the critical point the compressibility
  // of the equation of state is blended with the scaled one, all the way
  // to it at the critical point; where the scaled equation has none (its
  // own two-phase region) the equation of state's stands alone.
  const double W = (dT / DT_SCALE) * (dT / DT_SCALE) + (dR / DR_SCALE) * (dR / DR_SCALE);
  double K = KT;
  if (W <= 1.0) {
    const double K_scaled = scaled_compressibility(rho, dT, dR);
    if (K_scaled > 0.0) K = W * KT + (1.0 - W) * K_scaled;
  }
  return A1_TIMES_A2 * std::sqrt(K) * T * T * dPdT * dPdT / (rho * eta) *
         std::exp(-18.66 * dT * dT - 4.25 * dR * dR * dR * dR);
}

}  // namespace

double helium_viscosity(FluidStore& fs, double T, double D) {
  const double rho = D * fs.comp().WM / 1000.0;  // g/cm3
  const double x = std::log(std::min(T, T_CAP));
  const double l0 = log_polynomial(L0, x);
  const double E = rho * (log_polynomial(B, x) + rho * (log_polynomial(C, x) + rho * log_polynomial(D3, x)));
  double eta = std::exp(l0 + E);
  if (T > T_HIGH_DILUTE) {
    const double dilute = H0 * std::pow(T, H1) * std::exp(H2 / T + H3 / (T * T) + H4);
    eta = dilute + eta - std::exp(l0);
  }
  return MICROGRAM_PER_CM_S * eta;
}

HeliumConductivityParts helium_conductivity_parts(FluidStore& fs, double T, double D) {
  const double rho = D * fs.comp().WM;  // kg/m3
  HeliumConductivityParts parts;
  parts.dilute = 1000.0 * dilute_conductivity(T);
  parts.excess = 1000.0 * excess_conductivity(T, rho);
  parts.critical = 1000.0 * critical_conductivity(fs, T, D, rho, helium_viscosity(fs, T, D));
  return parts;
}

double helium_conductivity(FluidStore& fs, double T, double D) {
  const HeliumConductivityParts parts = helium_conductivity_parts(fs, T, D);
  return parts.dilute + parts.excess + parts.critical;
}

}  // namespace norvante
