#pragma once
// Tables menu: property tables along a path.

#include "console/app.hpp"

namespace norvante {

void TABLES(App& app);

}  // namespace norvante
