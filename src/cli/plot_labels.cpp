/*
 * Builds the title of a plot axis by joining a fixed English phrase for the variable with its unit
 * in the chosen unit system, after the diagram code has put that unit into its display form.
 */
#include "cli/plot_labels.hpp"

#include <array>

#include "diagram/phase_diagrams.hpp"

namespace norvante::cli {

namespace {

// In the order of the variables' numbers.
constexpr std::array<std::string_view, NUM_VARIABLES> WORDS = {
    "Pressure", "Temperature", "Density", "Volume", "Internal energy", "Enthalpy", "Entropy",
    "Isochoric heat capacity", "Isobaric heat capacity", "Speed of sound", "Compressibility factor",
    "Helmholtz energy", "Gibbs energy", "Second virial coefficient", "Third virial coefficient",
    "Fugacity coefficient", "dP/dT at constant density", "dP/dD at constant temperature",
    "d2P/dD2 at constant temperature", "Viscosity", "Thermal conductivity", "Surface tension",
    "Joule-Thomson coefficient", "Isentropic expansion coefficient", "Isothermal expansion coefficient",
    "Volume expansivity", "Adiabatic compressibility", "Adiabatic bulk modulus", "Isothermal compressibility",
    "Isothermal bulk modulus", "Dielectric constant"};

}  // namespace

std::string axis_title(Variable variable, const Units& units) {
  // Variable numbers start at 1 and the array at 0, so number 1 gives "Pressure". A number outside
  // the array makes at() throw std::out_of_range instead of reading past the words.
  const std::string_view words = WORDS.at(static_cast<std::size_t>(variable) - 1);
  return std::string(words) + " [" + diagram::display_unit(variable_unit(variable, units)) + "]";
}

}  // namespace norvante::cli
