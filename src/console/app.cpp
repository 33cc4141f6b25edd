/*
 * Writes one fixed notice to the app's console, not its output unit.
 */
#include "console/app.hpp"

namespace norvante {

void not_available(App& app) { app.console.list("*** NOT AVAILABLE IN THIS BUILD ***"); }

}  // namespace norvante
