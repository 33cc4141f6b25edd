#include "shell/status_screen.hpp"

namespace norvante {

void STATUS(App& app) { not_available(app); }

}  // namespace norvante
