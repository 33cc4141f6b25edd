#pragma once
// Display-variable selection: mode 0 is the interactive menu, mode 3 rebuilds the headings and formats from IDISP.

#include "console/app.hpp"

namespace norvante {

void OUTX(App& app, int mode);

}  // namespace norvante
