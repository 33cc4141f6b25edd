#pragma once
// The properties of the output columns by name: the column names, the
// display-variable menu's keys, numbers and the library's names.

#include <optional>
#include <string_view>
#include <vector>

#include "norvante/state.hpp"
#include "output/state_cells.hpp"

namespace norvante::cli {

// A variable by any of its names, in any case: the column name, the key
// of the display-variable menu (P, T, ... CV, CP, ... PT, PD1, PD2, VIS,
// THC, ST), its number 1 to 31, the short and long names of the library
// (variable_from_name), and rho, F, THCND, eta, lambda, sigma.  None for
// another name.
std::optional<Variable> property_from_name(std::string_view name);

// The properties of a comma-separated list ("T,P,D,cp", "all"), in order.
// Throws std::invalid_argument naming the first unknown name.
std::vector<Variable> parse_property_list(std::string_view list);

// The properties shown when none are asked for.
inline constexpr std::string_view DEFAULT_PROPERTIES = "T,P,D,H,S,Cv,Cp,W";

}  // namespace norvante::cli
