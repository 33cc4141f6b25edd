#pragma once
// The two screen utilities every menu and message uses: clearing the
// screen by scrolling, and the wait for Enter.

#include "console/app.hpp"

namespace norvante {

// Clears the screen by writing 25 empty records, whatever SCREEN says.
void CLS(App& app);

// Waits for Enter; the prompt is shown only when SCREEN is on.
void PAUSE2(App& app);

}  // namespace norvante
