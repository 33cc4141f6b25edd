#pragma once
// The shipped fluids by the names a caller may use: the reference file's
// name, the fluids menu's name and the common names and formulas, compared
// in any case and without blanks, hyphens and underscores
// ("Carbon Monoxide", "carbon-monoxide", "CO", "co" are one fluid).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace norvante {

inline constexpr std::size_t MAX_ALIASES = 3;

struct ShippedFluid {
  std::string_view file;     // the reference file, as the fluids menu hands it to the reader
  std::string_view menu;     // the name in the fluids menu
  std::string_view formula;  // the chemical formula; empty for a mixture (air)
  std::array<std::string_view, MAX_ALIASES> aliases;  // besides the file and menu names
};

// The shipped fluid of that name, or none.
const ShippedFluid* find_shipped(std::string_view name);

// The names a caller may use for a shipped fluid, the menu name first,
// then the file name and the aliases (each once).
std::vector<std::string> names_of(const ShippedFluid& fluid);

// The fluids menu's names of the shipped fluids, in its order.
std::vector<std::string> shipped_menu_names();

}  // namespace norvante
