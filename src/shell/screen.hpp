#pragma once
// The start-up banner with its run-mode question (the screen clearing and
// the wait for Enter are console utilities).

#include <string>
#include <vector>

#include "console/app.hpp"
#include "console/screen_utilities.hpp"

namespace norvante {

// The 20 lines of the banner box, each 58 characters wide (UTF-8 glyphs).
std::vector<std::string> banner_box();

// Shows the banner and reads the run mode: an empty answer turns the pauses
// on, "NUL" or "nul" switches the screen off, anything else turns the
// pauses off.
void BANNER(App& app);

}  // namespace norvante
