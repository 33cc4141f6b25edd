#include "transport/transport_catalog.hpp"

#include <array>

#include "transport/corresponding_states.hpp"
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

// Extended corresponding states: estimates, no correction functions
// fitted to the fluid.  The deviations are those of our values from
// handbook gas values at 300 K and 0.1 MPa (themselves good to about 2 %).
constexpr std::string_view ECS_PUBLICATION =
    "extended corresponding states: Ely, J. F., Hanley, H. J. M., Ind. Eng. Chem. Fundam. 20, 323 (1981) and "
    "22, 90 (1983); Huber, M. L., Laesecke, A., Perkins, R. A., Ind. Eng. Chem. Res. 42, 3163 (2003); conformal "
    "state from the equations of state of both fluids, modified Eucken internal part, generic critical enhancement";
constexpr std::string_view ON_NITROGEN = "corresponding states on nitrogen's built-in correlation";
constexpr std::string_view ON_ARGON = "corresponding states on argon's built-in correlation";

constexpr Correlation mapped(std::string_view summary, std::string_view uncertainty) {
  return {TransportMethod::CORRESPONDING_STATES, summary, ECS_PUBLICATION, uncertainty, {}};
}

const FluidTransport CATALOG[] = {
    {"Air", built_in_viscosity, built_in_conductivity, BUILT_IN, BUILT_IN},
    {"Nitrogen", built_in_viscosity, built_in_conductivity, BUILT_IN, BUILT_IN},
    {"Argon", built_in_viscosity, built_in_conductivity, BUILT_IN, BUILT_IN},
    {"Oxygen", built_in_viscosity, built_in_conductivity, BUILT_IN, BUILT_IN},
    {"Ammonia", nullptr, AMMTHC, {}, BUILT_IN_AMMONIA},
    {"Carbon Monoxide", viscosity_mapped_on_nitrogen, conductivity_mapped_on_nitrogen,
     mapped(ON_NITROGEN, "an estimate: 5.2 % below the handbook gas value at 300 K, 0.1 MPa"),
     mapped(ON_NITROGEN, "an estimate: 1.8 % above the handbook gas value at 300 K, 0.1 MPa")},
    {"Fluorine", viscosity_mapped_on_nitrogen, conductivity_mapped_on_nitrogen,
     mapped(ON_NITROGEN, "an estimate, not checked against a measured value; 0.3 % to 5.2 % from the handbook "
                         "gas values at 300 K, 0.1 MPa for the other fluids so mapped"),
     mapped(ON_NITROGEN, "an estimate, not checked against a measured value; 0.2 % to 2.8 % from the handbook "
                         "gas values at 300 K, 0.1 MPa for the other fluids so mapped")},
    {"Krypton", viscosity_mapped_on_argon, conductivity_mapped_on_argon,
     mapped(ON_ARGON, "an estimate: 0.3 % below the handbook gas value at 300 K, 0.1 MPa"),
     mapped(ON_ARGON, "an estimate: 0.3 % below the handbook gas value at 300 K, 0.1 MPa")},
    {"Neon", viscosity_mapped_on_argon, conductivity_mapped_on_argon,
     mapped(ON_ARGON, "an estimate: 1.8 % below the handbook gas value at 300 K, 0.1 MPa"),
     mapped(ON_ARGON, "an estimate: 2.8 % below the handbook gas value at 300 K, 0.1 MPa")},
    {"Xenon", viscosity_mapped_on_argon, conductivity_mapped_on_argon,
     mapped(ON_ARGON, "an estimate: 0.3 % below the handbook gas value at 300 K, 0.1 MPa"),
     mapped(ON_ARGON, "an estimate: 0.2 % above the handbook gas value at 300 K, 0.1 MPa")},
};

}  // namespace

const FluidTransport* fluid_transport(const FluidStore& fs) {
  for (const FluidTransport& t : CATALOG)
    if (fs.comp().FLNAME == t.fluid) return &t;
  return nullptr;
}

bool in_correlation_range(const Correlation& c, double T, double P) {
  if (!c.range) return true;
  return T >= c.range->T_min && T <= c.range->T_max && P <= c.range->P_max;
}

}  // namespace norvante
