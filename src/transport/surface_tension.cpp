#include "transport/surface_tension.hpp"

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
  const NamedComposition* found = nullptr;
  for (const auto& entry : COMPOSITIONS)
    if (fs.comp().FLNAME == entry.name) found = &entry;
  if (found == nullptr) return std::nullopt;

  const AirComposition& X = found->X;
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

}  // namespace norvante
