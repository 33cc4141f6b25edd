#pragma once
// Output device selection: 0 shows the menu; 1 display only, 2 the file named by OUTFIL, 3 the printer.

#include "console/app.hpp"

namespace norvante {

void OUTPUTX(App& app, int mode);

}  // namespace norvante
