#pragma once
// The main program: start-up defaults, banner, configuration offer, first
// fluid, then the main, calculate and options menus until the user exits.

#include <istream>
#include <ostream>

#include "console/app.hpp"

namespace norvante {

// Runs the whole dialogue on the given streams; returns the exit status
// (0 after "Exit", non-zero after a fatal stop, whose message goes to `err`).
int run_program(std::istream& in, std::ostream& out, std::ostream& err);

// The start-up sequence, up to the first fluid.
void start_up(App& app);

// The title formats the program starts with: ideal-gas and real-fluid
// table titles and the heading box.
void set_title_formats(Settings& s);

// The menus.  Each returns when control goes back to the main menu; the
// main menu returns when the user exits.
void main_menu(App& app);
void calculate_menu(App& app);
void options_menu(App& app);
void ideal_gas_menu(App& app);
void titles_menu(App& app);

}  // namespace norvante
