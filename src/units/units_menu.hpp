#pragma once
// Units menu: mode 0 recomputes the names and factors of the current system, mode 1 is the interactive menu.

#include "console/app.hpp"

namespace norvante {

void UNITS(App& app, int mode);

}  // namespace norvante
