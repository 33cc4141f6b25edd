#pragma once
// Configuration file: mode 0 offers to load one at start-up, mode 1 saves the current choices.

#include "console/app.hpp"

namespace norvante {

void SAVECO(App& app, int slot, int mode);

}  // namespace norvante
