#pragma once
// Units menu: mode 0 recomputes the names and factors of the current system, mode 1 is the interactive menu.
//
// Every call blanks the pad first, because its lines were printed in the
// units that are about to change.  Mode 0 runs after every fluid load: a
// preset system gets its twelve names again, custom names stay, and FACT
// recomputes the factors.  A blank IUNITS (only a hand-edited configuration
// file can bring one) is reported and falls back to the SI molar system.
// Any other value of IUNITS is taken as if it had been typed at the menu.

#include "console/app.hpp"

namespace norvante {

void UNITS(App& app, int mode);

}  // namespace norvante
