#pragma once
// The shipped fluids by the names a caller may use: the reference file's
// name, the fluids menu's name and the common names and formulas, compared
// in any case and without blanks, hyphens and underscores
// ("Carbon Monoxide", "carbon-monoxide", "CO", "co" are one fluid).

#include <string>
#include <string_view>
#include <vector>

namespace norvante::library {

struct ShippedFluid {
  std::string_view file;  // the reference file, as the fluids menu hands it to the reader
  std::string_view menu;  // the name in the fluids menu
};

// The shipped fluid of that name, or none.
const ShippedFluid* find_shipped(std::string_view name);

// The fluids menu's names of the shipped fluids, in its order.
std::vector<std::string> shipped_menu_names();

}  // namespace norvante::library
