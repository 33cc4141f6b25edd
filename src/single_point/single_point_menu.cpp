#include "single_point/single_point_menu.hpp"

namespace norvante {

void SPCALC(App& app) { not_available(app); }

}  // namespace norvante
