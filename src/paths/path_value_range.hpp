#pragma once
// The range of the density, the enthalpy or the entropy along an isobar,
// an isotherm or an isochore within the fluid's range: what a pair of a
// pressure, a temperature or a density with one of them can take.

#include <optional>

#include "paths/table_sink.hpp"
#include "paths/table_range.hpp"

namespace norvante {

enum class PathValue { DENSITY, ENTHALPY, ENTROPY };

struct ValueRange {
  double lower = 0, upper = 0;  // internal units: mol/dm3, J/mol, J/(mol K), MPa or K
};

// The lowest and the highest value of the density, the enthalpy or the
// entropy along the path (ISOBAR, ISOTHERM or ISOCHORE) at the fixed value
// (MPa, K or mol/dm3), over the path's whole range; each varies
// monotonically along them, through the dome too, so every value between
// is met (the density along an isobar or isotherm, the energies along all
// three).  The path's ends are those its table finds (the melting line,
// DMAX, the saturation line where the range ends there); a two-phase end
// counts as its mixture.  None when the path has no state.
std::optional<ValueRange> value_range_along(FluidStore& fs, PathKind path, double fixed, PathValue value);

// The pressures (MPa) an isenthalp at H (J/mol), or the temperatures (K)
// an isentrope at S (J/(mol K)), reaches within the fluid's range: from its
// first to its last row of a table over the whole range.  None when it has
// no row.
std::optional<ValueRange> pressures_of_isenthalp(FluidStore& fs, double H);
std::optional<ValueRange> temperatures_of_isentrope(FluidStore& fs, double S);

}  // namespace norvante
