// Stand-ins until the library's tables land on this branch.
#include "norvante/fluid.hpp"
namespace norvante {
std::optional<TablePath> table_path_from_name(std::string_view) { return std::nullopt; }
std::string_view table_path_name(TablePath) { return ""; }
Quantity running_quantity(TablePath) { return Quantity::PRESSURE; }
std::optional<Quantity> fixed_quantity(TablePath) { return std::nullopt; }
bool has_fixed_value(TablePath) { return true; }
}
