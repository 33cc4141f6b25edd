#include "units/units_menu.hpp"

namespace norvante {

void UNITS(App& app, int /*unused*/) { not_available(app); }

}  // namespace norvante
