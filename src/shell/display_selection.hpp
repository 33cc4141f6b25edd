#pragma once
// Display-variable selection.  The menu marks which of the 31 output
// variables appear in the result lines; the build turns that choice and the
// current unit names into the two heading lines (HEAD1 names, HEAD2 units)
// and the two run-time formats of the output file (FMTLIN for one result
// line, FMTBOX for the heading box), all sized to the shown variables.

#include <string_view>

#include "console/app.hpp"

namespace norvante {

// Mode 0: the menu (it clears the pad), then the build.  Any other mode
// (the program passes 3): the build only, with no dialogue.
void OUTX(App& app, int mode);

// The position (1-based) of the last character of `str` that is neither a
// blank nor a NUL byte; 0 when there is none.  Callers pass 10-character
// names and unit labels.
int LENGTH2(std::string_view str);

}  // namespace norvante
