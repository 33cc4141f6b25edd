#include "units/units_menu.hpp"

#include <array>
#include <string>

#include "console/edit.hpp"
#include "console/free_format.hpp"
#include "console/screen_utilities.hpp"
#include "shell/status_screen.hpp"
#include "units/unit_factors.hpp"

namespace norvante {

namespace {

constexpr int NUM_CUSTOM_QUANTITIES = 10;

// The custom menu's lines, and the UNAME entry each one shows and sets.
struct CustomQuantity {
  std::string_view label;
  int entry;
};
constexpr std::array<CustomQuantity, NUM_CUSTOM_QUANTITIES> CUSTOM_QUANTITIES = {{
    {"  (1)  Temperature                ===>  ", 2},
    {"  (2)  Pressure                   ===>  ", 1},
    {"  (3)  Density                    ===>  ", 3},
    {"  (4)  Volume                     ===>  ", 4},
    {"  (5)  Energy                     ===>  ", 5},
    {"  (6)  Heat Capacity and Entropy  ===>  ", 6},
    {"  (7)  Speed of Sound             ===>  ", 7},
    {"  (8)  Viscosity                  ===>  ", 10},
    {"  (9)  Thermal Conductivity       ===>  ", 11},
    {"  (10) Surface Tension            ===>  ", 12},
}};

// Custom-menu numbers: pressure also offers the gauge units; density and
// volume carry the virial labels.
constexpr int PRESSURE = 2;
constexpr int DENSITY = 3;
constexpr int VOLUME = 4;

// UNTAB groups outside the ten quantities.
constexpr int SECOND_VIRIAL_GROUP = 11;
constexpr int THIRD_VIRIAL_GROUP = 12;
constexpr int GAUGE_GROUP = 13;
constexpr int NUM_GAUGE_CHOICES = 6;  // entries 7 to 12 of the pressure menu; 12 is blank

using Key = FixedText<2>;

std::string_view untab(int group, int entry) {
  return UNTAB[static_cast<std::size_t>(group - 1)][static_cast<std::size_t>(entry - 1)];
}

// The units added at the end of a menu; none for the other menus.
const AddedUnits* added_units(int ISEL) {
  for (const AddedUnits& added : UNTAB_ADDED)
    if (added.group == ISEL) return &added;
  return nullptr;
}

// The added unit of menu choice J; empty when J names none.
std::string_view added_unit(int ISEL, int J) {
  const AddedUnits* added = added_units(ISEL);
  if (added == nullptr || J < added->first_choice) return {};
  const int k = J - added->first_choice;
  if (k >= UNTAB_ADDED_MAX) return {};
  return added->names[static_cast<std::size_t>(k)];
}

// "(n)" and the blanks after it, so that the names line up in one column.
std::string choice_number(int k) { return k <= 9 ? edit_I(k, 1) + ")    " : edit_I(k, 2) + ")   "; }

void clear_pad(Settings& s) {
  for (LineText& line : s.HIST) line.clear();
}

void show_units_menu(App& app) {
  app.console.write({"  UNITS MENU (Select a system of units):", "",
                     "  (1)  S. I. (molar)   (MPa, mol, K, Joules, m, s)",
                     "  (2)  S. I. (mass)    (MPa, kg, C, kJoules, m, s)",
                     "  (3)  Engineering     (psia, lbm, F, Btu, ft, s)", "  (4)  Dimensionless Parameters",
                     "  (5)  Custom", "  (6)  Status", "  (0)  Return to the main menu"});
  app.console.empty_lines(2);
}

void select_preset(App& app, int system) {
  Settings& s = app.settings;
  set_unit_system(s, system);
  s.IUNITS = std::string(1, static_cast<char>('0' + system));
  FACT(app);
}

// The list of one quantity's units, with the current one, and the prompt.
void show_unit_choices(App& app, int ISEL, const FixedText<10>& current) {
  Console& con = app.console;
  con.write("  " + FixedText<32>(UMTITL[static_cast<std::size_t>(ISEL - 1)]).str());  // list-directed: ' ', title
  con.write("  The current units are " + current.str());
  con.write("");
  for (int k = 1; k <= UNTAB_ENTRIES; ++k) {
    const std::string_view name = untab(ISEL, k);
    if (!name.empty()) con.write("    (" + edit_I(k, 1) + ")    " + FixedText<10>(name).str());
  }
  if (ISEL == PRESSURE) {
    for (int k = 7; k <= 11; ++k) con.write("    (" + choice_number(k) + FixedText<10>(untab(GAUGE_GROUP, k - 6)).str());
  }
  if (const AddedUnits* added = added_units(ISEL)) {
    for (int k = 0; k < UNTAB_ADDED_MAX; ++k) {
      const std::string_view name = added->names[static_cast<std::size_t>(k)];
      if (!name.empty()) con.write("    (" + choice_number(added->first_choice + k) + FixedText<10>(name).str());
    }
  }
  con.write("");
  con.write("  Select the units desired ====> ");
}

// Composes a custom system quantity by quantity.  Leaving it makes the
// system custom, changed or not, and computes the factors once.
void custom_menu(App& app) {
  Settings& s = app.settings;
  Console& con = app.console;
  for (;;) {
    CLS(app);
    con.write("  CUSTOM MENU:");
    con.write("");
    for (const CustomQuantity& q : CUSTOM_QUANTITIES) con.write(std::string(q.label) + s.uname(q.entry).str());
    con.write("  (0)  Return to main menu");
    con.write("");
    con.write("  Select variables to customize   ===>  ");

    const std::string answer = con.read_chars(2);
    const Key key(answer);
    int ISEL = read_free_int(answer).value_or(0);
    if (key == "T" || key == "t") ISEL = 1;
    if (key == "P" || key == "p") ISEL = 2;
    if (key == "D" || key == "d") ISEL = 3;
    if (key == "V" || key == "v") ISEL = 4;
    if (key == "E" || key == "e") ISEL = 5;
    if (key == "H" || key == "h") ISEL = 6;
    if (key == "S" || key == "s") ISEL = 7;

    // Beyond the ten quantities, or below them: the menu again.
    if (ISEL > NUM_CUSTOM_QUANTITIES || ISEL < 0) continue;
    if (ISEL == 0 || key == "R" || key == "r") {
      s.IUNITS = "5";
      FACT(app);
      return;
    }

    const int entry = CUSTOM_QUANTITIES[static_cast<std::size_t>(ISEL - 1)].entry;
    FixedText<10> candidate = s.uname(entry);
    show_unit_choices(app, ISEL, candidate);

    const auto choice = read_free_int(con.read_line());
    if (!choice) {
      con.list("YOU MUST SELECT A NUMBER IN THIS MENU");
      PAUSE2(app);
      continue;
    }
    const int J = *choice;
    if (J < 1) continue;
    const std::string_view added = added_unit(ISEL, J);
    if (J > UNTAB_ENTRIES && added.empty() && !(ISEL == PRESSURE && J <= UNTAB_ENTRIES + NUM_GAUGE_CHOICES))
      continue;

    if (!added.empty()) {
      candidate = added;
    } else if (J <= UNTAB_ENTRIES) {
      // A blank slot of the table keeps the current name as the candidate.
      if (!untab(ISEL, J).empty()) candidate = untab(ISEL, J);
    } else {
      const int gauge = J - UNTAB_ENTRIES;
      candidate = gauge <= UNTAB_ENTRIES ? untab(GAUGE_GROUP, gauge) : std::string_view{};
    }
    if (candidate.blank()) continue;
    s.uname(entry) = candidate.view();

    // The virial coefficients are shown in the units of the density or
    // volume just chosen.
    if (ISEL == DENSITY || ISEL == VOLUME) {
      s.uname(8) = untab(SECOND_VIRIAL_GROUP, J);
      s.uname(9) = untab(THIRD_VIRIAL_GROUP, J);
    }
  }
}

// One answer of the units menu; true when the menu is done.
bool units_menu_key(App& app, const Key& key) {
  if (key == "1" || key == "S" || key == "s") {
    select_preset(app, 1);
    return true;
  }
  if (key == "2") {
    select_preset(app, 2);
    return true;
  }
  if (key == "3" || key == "E" || key == "e") {
    select_preset(app, 3);
    return true;
  }
  if (key == "4" || key == "R" || key == "r") {
    select_preset(app, 4);
    return true;
  }
  if (key == "5" || key == "C" || key == "c") {
    custom_menu(app);
    return true;
  }
  if (key == "6") {
    STATUS(app);
    return false;
  }
  return key == "0" || key == "Q" || key == "q";
}

void units_menu(App& app) {
  for (;;) {
    CLS(app);
    if (app.settings.SCREEN) show_units_menu(app);
    if (units_menu_key(app, Key(app.console.read_chars(2)))) return;
  }
}

}  // namespace

void UNITS(App& app, int mode) {
  Settings& s = app.settings;
  clear_pad(s);
  if (mode != 0) {
    units_menu(app);
    return;
  }
  if (s.IUNITS.blank()) {
    app.console.write(" UNITS:  OPTSET NOT SET");
    PAUSE2(app);
    select_preset(app, 1);
    return;
  }
  if (s.IUNITS == "5") {
    FACT(app);
    return;
  }
  // A preset is applied as if its key had been typed at the menu; a value
  // that is no key of the menu leaves the choice to the user.
  if (!units_menu_key(app, Key(s.IUNITS.view()))) units_menu(app);
}

}  // namespace norvante
