#include "transport/surface_tension.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace norvante {

namespace {

constexpr AirComposition AIR = {0.7812, 0.0092, 0.2096};

struct NamedComposition {
  std::string_view name;
  AirComposition X;
};

constexpr std::array<NamedComposition, 4> COMPOSITIONS = {{
    {"Air", AIR},
    {"Nitrogen", {1.0, 0.0, 0.0}},
    {"Argon", {0.0, 1.0, 0.0}},
    {"Oxygen", {0.0, 0.0, 1.0}},
}};

// Exponent of the binary term i-j: the mole-fraction mean of the two pure
// exponents, or 1 when one of the pair is absent (its term is zero then).
double pair_exponent(double xi, double ei, double xj, double ej) {
  return xi * xj != 0.0 ? (ei * xi + ej * xj) / (xi + xj) : 1.0;
}

// The composition of the loaded fluid when it is one of the air family.
const NamedComposition* air_composition(const FluidStore& fs) {
  for (const auto& entry : COMPOSITIONS)
    if (fs.comp().FLNAME == entry.name) return &entry;
  return nullptr;
}

// The air family's power law for the mixture X, N/m.
double air_family_sigma(FluidStore& fs, const AirComposition& X, double T) {
  const double TCM = AIRCRTPTS(fs, X).TCM;
  const double t = 1.0 - T / TCM;
  if (t < 0.0) return 0.0;

  constexpr double E1 = 1.259, E2 = 1.278, E3 = 1.228;  // nitrogen, argon, oxygen
  const double x1 = X[0], x2 = X[1], x3 = X[2];
  const double E12 = pair_exponent(x1, E1, x2, E2);
  const double E13 = pair_exponent(x1, E1, x3, E3);
  const double E23 = pair_exponent(x2, E2, x3, E3);
  return (29.324108 * x1 * std::pow(t, E1) + 37.898063 * x2 * std::pow(t, E2) + 38.612652 * x3 * std::pow(t, E3) -
          5.4139325 * x1 * x2 * std::pow(t, E12) - 7.5218818 * x1 * x3 * std::pow(t, E13) -
          1.9899995 * x2 * x3 * std::pow(t, E23)) /
         1000.0;
}

// One fluid's fit of Mulero, Cachadina and Parra, J. Phys. Chem. Ref. Data
// 41, 043105 (2012): sigma = sum a_i (1 - T/Tc)^n_i, N/m, with the Tc of
// the fit (K), which need not be the equation of state's.
struct MuleroFit {
  std::string_view name;  // FLNAME
  double Tc;              // K
  std::array<double, 3> a;  // N/m; unused terms 0
  std::array<double, 3> n;
};

constexpr std::array<MuleroFit, 13> MULERO_FITS = {{
    {"Ethane", 305.322, {0.07602, -0.02912, 0.0}, {1.32, 1.676, 1.0}},
    {"Hydrogen", 33.145, {-1.4165, 0.746383, 0.675625}, {0.63882, 0.659804, 0.619149}},
    {"Parahydrogen", 32.938, {0.005314, 0.0, 0.0}, {1.06, 1.0, 1.0}},
    {"Methane", 190.564, {0.03825, -0.006024, -0.0007065}, {1.191, 5.422, 0.6161}},
    {"Helium", 5.1953, {0.0004656, 0.001889, -0.002006}, {1.04, 2.468, 2.661}},
    {"Carbon Monoxide", 132.86, {0.02843, 0.0, 0.0}, {1.148, 1.0, 1.0}},
    {"Deuterium", 38.34, {0.009376, 0.0, 0.0}, {1.258, 1.0, 1.0}},
    {"Fluorine", 144.414, {0.03978, 0.0, 0.0}, {1.218, 1.0, 1.0}},
    {"Krypton", 209.48, {0.0447, 0.0, 0.0}, {1.245, 1.0, 1.0}},
    {"Neon", 44.4918, {0.012254, 0.02728, -0.025715}, {1.4136, 1.4517, 1.6567}},
    {"Xenon", 289.733, {-0.11538, 0.16598, 0.0}, {1.0512, 1.098, 1.0}},
    {"Carbon Dioxide", 304.128, {0.07863, 0.0, 0.0}, {1.254, 1.0, 1.0}},
    {"Ammonia", 405.4, {0.1028, -0.09453, 0.0}, {1.211, 5.585, 1.0}},
}};

const MuleroFit* mulero_fit(const FluidStore& fs) {
  for (const MuleroFit& fit : MULERO_FITS)
    if (fs.comp().FLNAME == fit.name) return &fit;
  return nullptr;
}

// The fits of methane and xenon turn negative just below their Tc (a
// negative term of the lowest exponent: methane within 0.18 K, xenon
// within 0.12 K); a surface tension is never negative, so they give 0
// there, as at Tc itself.
double mulero_sigma(const MuleroFit& fit, double T) {
  const double t = 1.0 - T / fit.Tc;
  if (t <= 0.0) return 0.0;
  double sigma = 0.0;
  for (std::size_t i = 0; i < fit.a.size(); ++i)
    if (fit.a[i] != 0.0) sigma += fit.a[i] * std::pow(t, fit.n[i]);
  return std::max(sigma, 0.0);
}

// Water: the IAPWS release of 2014 (R1-76), sigma = B tau^mu (1 + b tau),
// tau = 1 - T/Tc, from the triple point to the critical point.
constexpr double WATER_TC = 647.096;  // K
double water_sigma(double T) {
  const double tau = 1.0 - T / WATER_TC;
  if (tau <= 0.0) return 0.0;
  return 235.8e-3 * std::pow(tau, 1.256) * (1.0 - 0.625 * tau);  // N/m
}
bool is_water(const FluidStore& fs) { return fs.comp().FLNAME == "Water"; }

constexpr Correlation WATER_SURFACE_TENSION = {
    TransportMethod::REFERENCE_CORRELATION, "IAPWS 2014",
    "IAPWS R1-76(2014), Revised Release on Surface Tension of Ordinary Water Substance (2014); "
    "sigma = 235.8 mN/m tau^1.256 (1 - 0.625 tau), tau = 1 - T/647.096 K",
    "not stated in the coefficients this program carries; given in the release; range: the saturated liquid "
    "from the triple point to the critical point",
    {}};

constexpr Correlation BUILT_IN_SURFACE_TENSION = {
    TransportMethod::BUILT_IN, "the program's built-in correlation",
    "a corresponding-states power law in the distance from the critical temperature of a nitrogen-argon-oxygen "
    "mixture of the fluid's composition, with binary terms for air",
    "not stated", {}};

// The publication states each fit's deviations from its selected data, not
// an uncertainty, and no range apart from the liquid's up to Tc.
constexpr Correlation MULERO_SURFACE_TENSION = {
    TransportMethod::REFERENCE_CORRELATION, "Mulero, Cachadina and Parra (2012)",
    "A. Mulero, I. Cachadina, M. I. Parra, Recommended correlations for the surface tension of common fluids, "
    "J. Phys. Chem. Ref. Data 41, 043105 (2012)",
    "not stated as an uncertainty: the publication lists each fit's deviations from its selected data", {}};

}  // namespace

MixtureCriticalPoint AIRCRTPTS(FluidStore& fs, const AirComposition& X) {
  if (X[0] == 1.0 || X[1] == 1.0 || X[2] == 1.0) {
    const Component& c = fs.comp();
    return {c.TC, c.PC, c.DC, c.ACF};
  }
  if (X == AIR) return {131.760965181226, 3.66529369726233, 11.6311688080988, 0.0334788};
  fs.stop(" *** AIRCRTPTS: NO CRITICAL POINT FOR THIS COMPOSITION ***");
}

std::optional<double> SURFTN(FluidStore& fs, double T) {
  if (const NamedComposition* air = air_composition(fs)) return air_family_sigma(fs, air->X, T);
  if (const MuleroFit* fit = mulero_fit(fs)) return mulero_sigma(*fit, T);
  if (is_water(fs)) return water_sigma(T);
  return std::nullopt;
}

const Correlation* surface_tension_correlation(const FluidStore& fs) {
  if (air_composition(fs) != nullptr) return &BUILT_IN_SURFACE_TENSION;
  if (mulero_fit(fs) != nullptr) return &MULERO_SURFACE_TENSION;
  return is_water(fs) ? &WATER_SURFACE_TENSION : nullptr;
}

}  // namespace norvante
