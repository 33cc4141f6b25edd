#pragma once
// Output device selection: where result lines go besides the screen (the
// null device, a file or the printer) and whether the screen is used.
//
// The menu also offers a CSV file (key C): the result lines become its
// rows and the output unit goes to the null device; any other destination
// closes it.
//
// Modes: 0 shows the output menu and acts on the key; 1 display only; 2 the
// file named by the current OUTFIL, without a prompt; 3 the printer.  Any
// other mode is an impossible argument and stops the program.
//
// A destination that cannot be opened is reported on the console and the
// previous destination stays in force, OUTFIL included.  Without a print
// spooler the printer choice is reported and output goes to the display
// only.

#include "console/app.hpp"

namespace norvante {

void OUTPUTX(App& app, int mode);

// Opens the output unit on OUTFIL.  A printer without a spooler falls back
// to the display only; a file that cannot be opened is reported and leaves
// the unit, and OUTFIL, on the previous destination (false).
bool connect_output(App& app);

}  // namespace norvante
