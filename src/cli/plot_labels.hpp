#pragma once
// The words on a diagram's axes: a property's name in words and its unit
// as a reader expects it on a plot ("Temperature [°F]").

#include <string>

#include "norvante/state.hpp"
#include "norvante/units.hpp"

namespace norvante::cli {

// The property in words with its unit: "Pressure [psia]", "Enthalpy
// [kJ/kg]", "Compressibility factor [-]".
std::string axis_title(Variable variable, const Units& units);

}  // namespace norvante::cli
