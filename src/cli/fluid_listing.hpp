#pragma once
// `norvante fluids` and `norvante info`: what the fluids are, in records.

#include <string>

#include "output/csv_cells.hpp"
#include "norvante/fluid.hpp"

namespace norvante::cli {

// One record per shipped fluid: name, file, aliases, formula, molar mass,
// critical and triple points, range of validity and the reference of the
// equation of state, in `units`.
std::string fluids_text(const Units& units, OutputFormat format);

// Two columns, field and value, for one fluid: the same fields, the gas
// constant, and every equation's reference.
std::string info_text(const Fluid& fluid, OutputFormat format);

}  // namespace norvante::cli
