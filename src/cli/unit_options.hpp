#pragma once
// The units of the command line: a preset system by name (--units) and
// the unit of single quantities by name (--unit P=bar,T=C).

#include <optional>
#include <string_view>

#include "norvante/units.hpp"

namespace norvante::cli {

// "si" (the program's molar SI: MPa, K, mol/dm3, J/mol ...), "si-mass"
// (MPa, C, kg/m3, kJ/kg ...), "engineering" (psia, F, lbm/ft3, Btu/lbm
// ...), "dimensionless" (reduced by the critical point), and "si-base",
// "si-base-mass" (Pa, K, mol/m3 or kg/m3, J/mol or J/kg ...), any case.
std::optional<Units> units_from_name(std::string_view name);

// The names units_from_name takes, for messages: "si, si-mass, ...".
std::string_view unit_system_names();

// Sets the unit of each QUANTITY=NAME entry of a comma-separated list.
// The quantities: P (pressure), T (temperature), D (density), V (volume),
// E, H or U (energy), S, Cp or Cv (entropy and heat capacity), W (speed),
// eta (viscosity), lambda (thermal conductivity), sigma (surface
// tension), in any case, or the quantity's word.  The unit names are
// those of the units menus (checked when the units reach the fluid).
// Throws std::invalid_argument for an entry without "=" or an unknown
// quantity.
void apply_unit_list(Units& units, std::string_view list);

}  // namespace norvante::cli
