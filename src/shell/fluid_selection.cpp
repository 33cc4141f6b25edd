#include "shell/fluid_selection.hpp"

namespace norvante {

void FLUIDS(App& app, int /*unused*/) { not_available(app); }

}  // namespace norvante
