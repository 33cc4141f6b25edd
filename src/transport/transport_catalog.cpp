#include "transport/transport_catalog.hpp"

#include <array>

#include "transport/transport_properties.hpp"

namespace norvante {

namespace {

double built_in_viscosity(FluidStore& fs, double T, double D) { return AIRTRANS(fs, T, D).ETA; }
double built_in_conductivity(FluidStore& fs, double T, double D) { return AIRTRANS(fs, T, D).TCX; }

constexpr std::string_view BUILT_IN_SUMMARY = "the program's built-in correlation";
constexpr std::string_view BUILT_IN_TEXT =
    "dilute-gas viscosity from a Chapman-Enskog collision integral with an exponential excess term; "
    "conductivity from translational and internal dilute-gas parts, a density polynomial and a Gaussian "
    "critical enhancement; one form with a coefficient set per fluid";

// The built-in correlations state no range of their own: they are used
// over the range of the fluid's equation of state.
constexpr Correlation BUILT_IN = {TransportMethod::BUILT_IN, BUILT_IN_SUMMARY, BUILT_IN_TEXT, "not stated", {}};
constexpr Correlation BUILT_IN_AMMONIA = {
    TransportMethod::BUILT_IN, BUILT_IN_SUMMARY,
    "dilute-gas and background polynomials with a critical enhancement centred at 405.4 K", "not stated", {}};

const FluidTransport CATALOG[] = {
    {"Air", built_in_viscosity, built_in_conductivity, BUILT_IN, BUILT_IN},
    {"Nitrogen", built_in_viscosity, built_in_conductivity, BUILT_IN, BUILT_IN},
    {"Argon", built_in_viscosity, built_in_conductivity, BUILT_IN, BUILT_IN},
    {"Oxygen", built_in_viscosity, built_in_conductivity, BUILT_IN, BUILT_IN},
    {"Ammonia", nullptr, AMMTHC, {}, BUILT_IN_AMMONIA},
};

}  // namespace

const FluidTransport* fluid_transport(const FluidStore& fs) {
  for (const FluidTransport& t : CATALOG)
    if (fs.comp().FLNAME == t.fluid) return &t;
  return nullptr;
}

const Correlation* viscosity_correlation(const FluidStore& fs) {
  const FluidTransport* t = fluid_transport(fs);
  return t != nullptr && t->viscosity != nullptr ? &t->viscosity_correlation : nullptr;
}

const Correlation* conductivity_correlation(const FluidStore& fs) {
  const FluidTransport* t = fluid_transport(fs);
  return t != nullptr && t->conductivity != nullptr ? &t->conductivity_correlation : nullptr;
}

bool in_correlation_range(const Correlation& c, double T, double P) {
  if (!c.range) return true;
  return T >= c.range->T_min && T <= c.range->T_max && P <= c.range->P_max;
}

}  // namespace norvante
