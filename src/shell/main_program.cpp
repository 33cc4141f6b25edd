/*
 * Drives the console dialogue from the start-up defaults to the exit status. run_program owns the
 * App, whose settings, fluid store and output unit the menus read and change. start_up has to run
 * first, because it opens the output unit and offers the configuration and a fluid before the main
 * menu appears. The menus loop over single-key answers, and an unknown key in a looping menu shows
 * it again. A fatal stop travels as an exception up to run_program, which turns it into a message
 * and a status.
 */
#include "shell/main_program.hpp"

#include <exception>
#include <string>

#include "console/carriage_control.hpp"
#include "shell/config_file.hpp"
#include "shell/display_selection.hpp"
#include "shell/fluid_selection.hpp"
#include "shell/output_device.hpp"
#include "shell/screen.hpp"
#include "shell/status_screen.hpp"
#include "single_point/single_point_menu.hpp"
#include "store/stop.hpp"
#include "tables/tables_menu.hpp"
#include "units/units_menu.hpp"

namespace norvante {

namespace {

// The fluid store has room for two slots; the program works on slot 1.
constexpr int COMPONENT_SLOT = 1;

// Display flags on at start: P, T, D, H, S, Cv, W.
constexpr int DEFAULT_DISPLAY[] = {1, 2, 3, 6, 7, 8, 10};

// Clears the screen, shows the menu text when the screen is on, and reads
// the key: the first character of the answer.
char menu_key(App& app, std::initializer_list<const char*> lines) {
  CLS(app);
  // With the screen off only the text is left out; the key is still read. Typing 2, 2 and 1 from
  // the main menu thus reaches the output menu blind and turns SCREEN on again.
  if (app.settings.SCREEN) {
    for (const char* line : lines) app.console.write(line);
    app.console.empty_lines(2);
  }
  return app.console.read_char();
}

bool is_key(char key, std::string_view keys) { return keys.find(key) != std::string_view::npos; }

}  // namespace

void set_title_formats(Settings& s) {
  s.FMTIDG = "(17X,'Ideal Gas Thermodynamic Properties of ',A25)";
  s.FMTRL = "(22X,'Thermodynamic Properties of ',A25)";
  // The heading box has 79-column records: one blank and 78 equals signs, two A79 lines, then the
  // rule again.
  s.FMTSCR = "(1X,78('='),/,2(A79,/),1X,78('='))";
}

void start_up(App& app) {
  Settings& s = app.settings;
  FluidStore& store = app.store;
  s.SCREEN = true;
  store.IDEAL = false;
  store.MSGON = true;
  BANNER(app);
  s.IUNITS = "1";
  s.OUTFIL = "nul";
  set_title_formats(s);
  s.TITLES = true;
  store.IOUT = 1;
  for (int variable : DEFAULT_DISPLAY) s.idisp(variable) = 1;
  // The headings stay empty until calculate_menu calls OUTX, since they depend on the unit names
  // that FLUIDS has yet to set.
  s.HEAD1.clear();
  s.HEAD2.clear();
  store.component(COMPONENT_SLOT).FLFILE.clear();
  store.component(COMPONENT_SLOT).FLNAME.clear();
  // The unit must be open before the configuration is offered: a saved file destination that
  // cannot be opened falls back on the one still open, here "nul".
  if (!app.output.open(s.OUTFIL.view())) {
    throw Stop(" *** CANNOT OPEN THE OUTPUT UNIT ON " + std::string(s.OUTFIL.trimmed()) + " ***");
  }
  // This comes before FLUIDS because a loaded configuration names the fluid file. If FLFILE is
  // still blank afterwards, FLUIDS shows its menu.
  SAVECO(app, COMPONENT_SLOT, 0);
  FLUIDS(app, COMPONENT_SLOT);
}

void main_menu(App& app) {
  while (true) {
    const char key = menu_key(app, {"  MAIN MENU (Select an option):", "",
                                    "  (1)  Calc.    (Calculate fluid properties)",
                                    "  (2)  Options  (Select fluid, output device, or units)",
                                    "  (3)  Status   (View program status)",
                                    "  (4)  Save configuration to a file  ",
                                    "  (5)  Exit     (Exit to Operating System)"});
    if (is_key(key, "1Cc")) {
      calculate_menu(app);
    } else if (is_key(key, "2Oo")) {
      options_menu(app);
    } else if (is_key(key, "3Ss")) {
      STATUS(app);
    } else if (key == '4') {
      SAVECO(app, COMPONENT_SLOT, 1);
    } else if (is_key(key, "5Ee")) {
      return;
    }
  }
}

void calculate_menu(App& app) {
  while (true) {
    const char key = menu_key(app, {"  CALCULATE MENU (Select an option):", "",
                                    "  (1)  Point   (Calculate properties at a single point)",
                                    "  (2)  Tables  (Generate a property table)",
                                    "  (3)  Status  (View program status)",
                                    "  (0)  Quit    (Return to the main menu)"});
    if (is_key(key, "1Pp") || is_key(key, "2Tt")) {
      // Answering 0 at the start-up fluids menu leaves the store empty:
      // say so and stay here rather than compute on it.
      if (!fluid_loaded(app)) {
        app.console.list("*** NO FLUID IS LOADED: SELECT ONE IN THE OPTIONS MENU ***");
        // The pause keeps the message readable, as the next pass clears the screen.
        PAUSE2(app);
        continue;
      }
      // Flags or unit names may have changed since the last calculation, so headings and formats
      // are rebuilt without a dialogue. With the seven default variables the box width is 10 * (7
      // + 1) - 1 = 79.
      OUTX(app, 3);
      if (is_key(key, "1Pp")) {
        SPCALC(app);
      } else {
        TABLES(app);
      }
      return;
    }
    if (is_key(key, "3Ss")) {
      STATUS(app);
    } else if (is_key(key, "0Qq")) {
      return;
    }
  }
}

void options_menu(App& app) {
  while (true) {
    const char key = menu_key(app, {"  OPTIONS MENU (Select an option):", "",
                                    "  (1)  Fluid   (Select a working fluid)",
                                    "  (2)  Output  (Select an output device)",
                                    "  (3)  Units   (Select a system of units)",
                                    "  (4)  Display (Select which variables to display)",
                                    "  (5)  Idgas   (Select ideal or real gas properties)",
                                    "  (6)  Status  (View program status)",
                                    "  (7)  Titles  (Select whether titles are printed)",
                                    "  (0)  Quit    (Return to the main menu)"});
    if (is_key(key, "1Ff")) {
      // A blank file name makes the fluid selection show its menu.
      app.store.component(COMPONENT_SLOT).FLFILE.clear();
      FLUIDS(app, COMPONENT_SLOT);
      return;
    }
    if (is_key(key, "2Oo")) {
      OUTPUTX(app, 0);
      return;
    }
    if (is_key(key, "3Uu")) {
      UNITS(app, 1);
      return;
    }
    if (is_key(key, "4Dd")) {
      OUTX(app, 0);
      return;
    }
    if (is_key(key, "5Ii")) {
      ideal_gas_menu(app);
      return;
    }
    if (is_key(key, "6Ss")) {
      // Status does not return, so the options menu is shown again afterwards.
      STATUS(app);
    } else if (is_key(key, "7Tt")) {
      titles_menu(app);
      return;
    } else if (is_key(key, "0Qq")) {
      return;
    }
  }
}

// Asks once without looping: a key other than 1 or 2, 0 included, leaves IDEAL as it was.
void ideal_gas_menu(App& app) {
  const char key = menu_key(app, {"  Select an Option:", "", "  (1)  Calculate ideal gas properties",
                                  "  (2)  Calculate real fluid properites", "  (0)  Return to main menu"});
  if (key == '2') app.store.IDEAL = false;
  if (key == '1') app.store.IDEAL = true;
}

// Works like ideal_gas_menu, on the TITLES flag.
void titles_menu(App& app) {
  const char key = menu_key(app, {"  Select an Option:", "", "  (1)  Write titles to output file",
                                  "  (2)  Do NOT write titles to output file", "  (0)  Return to main menu"});
  if (key == '2') app.settings.TITLES = false;
  if (key == '1') app.settings.TITLES = true;
}

int run_program(std::istream& in, std::ostream& out, std::ostream& err) {
  // Declared outside the try block so that the handlers can still flush the console and close the
  // output unit.
  App app(in, out);
  try {
    start_up(app);
    main_menu(app);
    app.output.close();
    app.console.finish();
    return 0;
  } catch (const Stop& stop) {
    // Flushed first so that pending dialogue comes out ahead of the error message.
    app.console.flush();
    // Stop texts begin with a carriage-control column, such as the blank before the asterisks in
    // start_up, which is interpreted here.
    err << apply_carriage_control(stop.what()) << '\n';
    app.output.close();
    return stop.status();
  } catch (const std::exception& failure) {
    // A fault of the program itself: say so instead of aborting.
    app.console.flush();
    err << "\n *** INTERNAL ERROR: " << failure.what() << " ***\n";
    app.output.close();
    return 70;
  }
}

}  // namespace norvante
