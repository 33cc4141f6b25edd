#pragma once
// `norvante table ... --plot FILE.svg`: the rows of a table as a curve of
// one property against another, the saturated rows marked.

#include <vector>

#include "diagram/plot.hpp"
#include "norvante/fluid.hpp"
#include "norvante/state.hpp"
#include "norvante/table.hpp"

namespace norvante::cli {

// The plot of the rows (computed in `units`): y against x.  The rows of a
// saturation table give two curves, the liquid's and the vapour's; any
// other table one curve in the order of its rows, broken where a row has
// no value of x or y.  The title names the fluid and the path, the
// subtitle is the reference of the equation of state.
diagram::Plot table_plot(const std::vector<TableRow>& rows, const TableRequest& request, Variable x, Variable y,
                         const FluidInfo& info, const Units& units);

}  // namespace norvante::cli
