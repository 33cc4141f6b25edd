#pragma once
// The kinds of row a table hands to its sink, and the saturation states
// behind them.  Internal units (K, mol/dm3, MPa).

#include <string>

#include "paths/table_sink.hpp"
#include "phase/saturation.hpp"

namespace norvante {

// A single-phase state; P = 0 has the pressure computed from T and D.
void state_row(PathContext& ctx, PathMark mark, double T, double D, double P);

// A saturated state: its energies come from the saturation block of the
// last saturation calculation.
void saturated_row(PathContext& ctx, PathMark mark, double T, double D, double P);

// The two-phase mixture of quality x between the saturated liquid and
// vapour of the last saturation calculation (whose energies are in the
// saturation block), at (T, P).
void two_phase_row(PathContext& ctx, double T, double P, double x, const PhaseState& liquid, const PhaseState& vapor);

// A table refused, with the words the user is told.
void refuse_table(PathContext& ctx, PathRefusalKind kind, std::string message, double lower = 0, double upper = 0,
                  RangeQuantity quantity = RangeQuantity::NONE);

// A table whose range, as the generator has settled it, would have more
// than MAX_TABLE_ROWS rows is refused with the number it would have.  True
// when refused.
bool refuse_long_table(PathContext& ctx, double start, double end, double inc, bool mult);

}  // namespace norvante
