#pragma once
// Single-point calculator: the state at two given properties.

#include "console/app.hpp"

namespace norvante {

void SPCALC(App& app);

}  // namespace norvante
