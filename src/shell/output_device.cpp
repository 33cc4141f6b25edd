#include "shell/output_device.hpp"

namespace norvante {

void OUTPUTX(App& app, int /*unused*/) { not_available(app); }

}  // namespace norvante
