#include "shell/config_file.hpp"

namespace norvante {

void SAVECO(App& app, int /*unused*/, int /*unused*/) { not_available(app); }

}  // namespace norvante
