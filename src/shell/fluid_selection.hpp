#pragma once
// Fluid selection: the fluids menu, or the fluid named by FLFILE, loaded into the given slot, then the unit factors recomputed.

#include "console/app.hpp"

namespace norvante {

void FLUIDS(App& app, int slot);

}  // namespace norvante
