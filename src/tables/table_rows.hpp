#pragma once
// The kinds of row a table prints, and the saturation states behind them.

#include <string_view>

#include "console/app.hpp"
#include "phase/saturation.hpp"

namespace norvante {

// A single-phase state; P = 0 has the pressure computed from T and D.
void state_row(App& app, std::string_view label, double T, double D, double P);

// A saturated state: its energies come from the saturation block of the
// last saturation calculation.
void saturated_row(App& app, std::string_view label, double T, double D, double P);

// Saturation at T (or P), with the densities kept as the current two-phase
// point of the settings.
SatTState saturation_at_t(App& app, double T);
SatPState saturation_at_p(App& app, double P);

// The two-phase mixture of quality XQUAL between the saturated states of
// the last saturation calculation, at (T, P).
void two_phase_row(App& app, double T, double P);

// The bounds message of a generator.
void table_message(App& app, std::string_view text);

// A table whose range, as the generator has settled it, would have more
// than MAX_TABLE_ROWS rows is refused with the number it would have.  True
// when refused (the message written).
bool refuse_long_table(App& app, double start, double end, double inc, bool mult);

}  // namespace norvante
