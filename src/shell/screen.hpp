#pragma once
// Screen utilities used everywhere: the start-up banner with its run-mode
// question, the screen clearing and the wait for Enter.

#include <string>
#include <vector>

#include "console/app.hpp"

namespace norvante {

// The 20 lines of the banner box, each 58 characters wide (UTF-8 glyphs).
std::vector<std::string> banner_box();

// Shows the banner and reads the run mode: an empty answer turns the pauses
// on, "NUL" or "nul" switches the screen off, anything else turns the
// pauses off.
void BANNER(App& app);

// Clears the screen by writing 25 empty records, whatever SCREEN says.
void CLS(App& app);

// Waits for Enter; the prompt is shown only when SCREEN is on.
void PAUSE2(App& app);

}  // namespace norvante
