/*
 * Scrolls the console clear, or waits for one input line even when SCREEN is off.
 */
#include "console/screen_utilities.hpp"

namespace norvante {

void CLS(App& app) { app.console.empty_lines(25); }

void PAUSE2(App& app) {
  if (app.settings.SCREEN) {
    app.console.list("");
    app.console.list("Press <Enter> to continue ... ");
  }
  app.console.read_line();
}

}  // namespace norvante
