#include "shell/display_selection.hpp"

namespace norvante {

void OUTX(App& app, int /*unused*/) { not_available(app); }

}  // namespace norvante
