#pragma once
// Tables menu: property tables along an isobar, isotherm, isochore,
// isenthalp or isentrope, the saturation line (on temperature or pressure
// steps), the melting line or a line of constant quality.  The menu also
// switches the printing of the quality, the multiplied pressure step, the
// output file and, unlisted, a separator record for plotting programs.

#include "console/app.hpp"

namespace norvante {

// Returns when the user quits, or after a melting-line range out of bounds.
void TABLES(App& app);

}  // namespace norvante
