#include "transport/ethane_transport.hpp"

#include <array>
#include <cmath>

#include "eos/ideal_part.hpp"
#include "transport/critical_enhancement.hpp"

namespace norvante {

namespace {

// The correlation's reducing constants (those of the equation of state of
// the same publication).
constexpr double TC = 305.33;  // K
constexpr double DC = 6.87;    // mol/dm3
constexpr double EPS_K = 245.0;  // K, energy scaling parameter of the dilute gas

// 1/Omega(2,2)* = sum C_i T*^((i-4)/3), i = 1..9.
constexpr std::array<double, 9> COLLISION = {-3.0328138281, 16.918880086, -37.189364917,
                                             41.288861858,  -24.61592114, 8.9488430959,
                                             -1.8739245042, 0.2096610139, -0.0096570437074};

// Residual viscosity 15.977 uPa s * (sum_1..9 g delta^r tau^s) / (1 + sum_10..11 g delta^r tau^s).
struct RationalTerm {
  double g;
  int r;
  double s;
};
constexpr std::array<RationalTerm, 9> NUMERATOR = {{{0.47177003, 1, 0.0},
                                                    {-0.23950311, 1, 1.0},
                                                    {0.39808301, 2, 0.0},
                                                    {-0.27343335, 2, 1.0},
                                                    {0.3519226, 2, 1.5},
                                                    {-0.21101308, 3, 0.0},
                                                    {-0.00478579, 3, 2.0},
                                                    {0.07378129, 4, 0.0},
                                                    {-0.030435255, 4, 1.0}}};
constexpr std::array<RationalTerm, 2> DENOMINATOR = {{{-0.30435286, 1, 0.0}, {0.001215675, 1, 1.0}}};

double rational_sum(const RationalTerm* terms, std::size_t n, double delta, double tau) {
  double sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) sum += terms[i].g * std::pow(delta, terms[i].r) * std::pow(tau, terms[i].s);
  return sum;
}

// Residual conductivity sum B delta^d tau^t, W/(m K), delta the mass
// density over 206.5809 kg/m3 (= 6.87 mol/dm3 at 30.06904 g/mol).
struct PolynomialTerm {
  double B;
  int d;
  double t;
};
constexpr std::array<PolynomialTerm, 7> RESIDUAL = {{{0.0042448708279092, 1, 0.0},
                                                     {0.012149218819710001, 2, 0.0},
                                                     {-0.00011755611350154, 3, 0.0},
                                                     {-0.00034524130817994, 4, 0.0},
                                                     {0.0009666869231454, 5, 0.0},
                                                     {0.010536403039518, 1, 1.5},
                                                     {-0.0033184300792206, 3, 1.0}}};
constexpr double M_ETHANE = 30.06904;   // g/mol
constexpr double RHO_C = 206.5809;      // kg/m3

// The critical enhancement: the fluid's amplitudes, scaled with the
// critical point of the equation of state of Buecker and Wagner (2006),
// which the shipped ethane file carries.
constexpr CriticalEnhancementParameters CRITICAL = {.Tc = 305.322,
                                                    .Dc = 6.856886685,
                                                    .Pc = 4.8722,
                                                    .R0 = 1.03,
                                                    .gamma = 1.242,
                                                    .nu = 0.63,
                                                    .GAMMA = 0.0563,
                                                    .zeta0 = 1.9e-10,
                                                    .qD = 1.0 / 0.545e-9,
                                                    .T_ref_over_Tc = 1.5};

// cv0/R of the loaded fluid at T, -: the ideal part's -tau^2 d2alpha0/dtau2.
// It is a property of the ideal gas, the same whatever the reducing
// temperature of the equation.
double ideal_cv_over_R(FluidStore& fs, double T) {
  const double tau = fs.comp().TC / T;
  return -tau * tau * DALP02(fs, tau, 1.0);
}

}  // namespace

double ethane_viscosity_dilute(double T) {
  const double Ts = T / EPS_K;
  const double cbrt = std::cbrt(Ts);
  double sum = 0.0, p = 1.0 / Ts;  // T*^((1-4)/3)
  for (double c : COLLISION) {
    sum += c * p;
    p *= cbrt;
  }
  return 12.0085e-6 * std::sqrt(Ts) * sum;  // uPa s to Pa s
}

double ethane_viscosity_residual(double T, double D) {
  const double delta = D / DC, tau = TC / T;
  const double num = rational_sum(NUMERATOR.data(), NUMERATOR.size(), delta, tau);
  const double den = 1.0 + rational_sum(DENOMINATOR.data(), DENOMINATOR.size(), delta, tau);
  return 15.977e-6 * num / den;  // uPa s to Pa s
}

double ethane_viscosity(FluidStore&, double T, double D) {
  return ethane_viscosity_dilute(T) + ethane_viscosity_residual(T, D);
}

double ethane_conductivity_dilute(FluidStore& fs, double T) {
  const double Ts = T / EPS_K;
  const double f_int = 1.7104147 - 0.6936482 / Ts;  // the modified Eucken factor
  const double eta0 = ethane_viscosity_dilute(T) * 1e6;  // uPa s
  // 0.276505e-3 W/(m K) per uPa s is R/M: translational 15/4, internal
  // f_int (cv0/R - 3/2).
  const double lambda0 = 0.276505e-3 * eta0 * (3.75 + f_int * (ideal_cv_over_R(fs, T) - 1.5));
  return 1000.0 * lambda0;  // W/(m K) to mW/(m K)
}

double ethane_conductivity_residual(double T, double D) {
  const double delta = D * M_ETHANE / RHO_C, tau = TC / T;
  double sum = 0.0;
  for (const PolynomialTerm& term : RESIDUAL) sum += term.B * std::pow(delta, term.d) * std::pow(tau, term.t);
  return 1000.0 * sum;  // W/(m K) to mW/(m K)
}

double ethane_conductivity_critical(FluidStore& fs, double T, double D, double viscosity) {
  return critical_enhancement(fs, CRITICAL, T, D, viscosity);
}

double ethane_conductivity(FluidStore& fs, double T, double D) {
  return ethane_conductivity_dilute(fs, T) + ethane_conductivity_residual(T, D) +
         ethane_conductivity_critical(fs, T, D, ethane_viscosity(fs, T, D));
}

}  // namespace norvante
