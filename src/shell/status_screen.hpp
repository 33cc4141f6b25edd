#pragma once
// Status screen: the fluid, its constants and range, and the current settings.

#include "console/app.hpp"

namespace norvante {

void STATUS(App& app);

}  // namespace norvante
