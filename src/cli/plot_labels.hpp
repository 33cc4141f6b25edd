#pragma once
// The words on a diagram's axes: a property's name in words and its unit
// as a reader expects it on a plot ("Temperature [°F]").

#include <string>
#include <string_view>

#include "norvante/state.hpp"
#include "norvante/units.hpp"

namespace norvante::cli {

// The unit name for display: the temperatures C, F and R with a degree
// sign ("°C", "°F", "°R"); every other name as it is.
std::string display_unit(std::string_view unit);

// The property in words with its unit: "Pressure [psia]", "Enthalpy
// [kJ/kg]", "Compressibility factor [-]".
std::string axis_title(Variable variable, const Units& units);

}  // namespace norvante::cli
