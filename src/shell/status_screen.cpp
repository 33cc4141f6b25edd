#include "shell/status_screen.hpp"

#include <array>
#include <string_view>

#include "console/edit.hpp"
#include "console/screen_utilities.hpp"
#include "output/value_format.hpp"
#include "shell/display_selection.hpp"

namespace norvante {

namespace {

// Mark and name pairs of the three variable lines, in display order.
constexpr std::array<std::string_view, NUM_DISPLAY_VARS> VARIABLE_NAMES = {
    "P   ",  "T   ",     "D   ",         "V   ",  "U   ",     "H   ",     "S   ",
    "Cv  ",  "Cp  ",     "W   ",         "Z",                                      // 1..11
    "A   ",  "G   ",     "B   ",         "C   ",  "F   ",     "dP/dT ",   "dP/dD ",
    "d2P/dD2   ", "VI  ", "THCND ",      "ST  ",                                   // 12..22
    "JT  ",  "k   ",     "kT  ",         "Beta ", "BetaS ",   "BulkModS ", "Kappa ",
    "BulkModT ", "DeCnst"};                                                        // 23..31

constexpr int FIRST_OF_LINE[] = {1, 12, 23, NUM_DISPLAY_VARS + 1};

// Unit entries of the units text: pressure, temperature, density, energy,
// heat capacity and entropy, speed.
constexpr int UNITS_TEXT_ENTRIES[] = {1, 2, 3, 5, 6, 7};

std::string yes_no(bool flag) { return flag ? "YES" : "NO "; }

// The first n characters of a blank-padded field of at least n characters.
std::string first(std::string_view text, std::size_t n) {
  std::string cut(text.substr(0, n));
  cut.resize(n, ' ');
  return cut;
}

// The destination of the results, in a field of `width` characters.
// While the CSV file is open OUTFIL holds "nul" (the output unit is idle,
// and the saved configuration keeps that record), so the file is named
// here instead; a long name is cut so that the mark stays in the field.
std::string output_device_text(const App& app, std::size_t width) {
  if (!app.csv.is_open()) return first(app.settings.OUTFIL.view(), width);
  constexpr std::string_view MARK = " (CSV file)";
  const std::string& name = app.csv.path();
  std::string shown = name.substr(0, width - MARK.size());
  shown.append(MARK);  // appended: GCC 12 warns falsely (-Wrestrict) on the sum
  return first(shown, width);
}

std::string units_text(const Settings& s) {
  std::string text;
  for (int entry : UNITS_TEXT_ENTRIES) {
    const std::string_view name = s.uname(entry).view();
    if (!text.empty()) text += ", ";
    text += name.substr(0, static_cast<std::size_t>(LENGTH2(name)));
  }
  return text;
}

}  // namespace

std::string status_value(double x) {
  const std::string field = FORMT(x);
  if (field.size() == static_cast<std::size_t>(FIELD_WIDTH) && field[7] == ' ') return "   " + field.substr(0, 7);
  return field;
}

void STATUS(App& app) {
  const Settings& s = app.settings;
  const Component& c = app.store.comp();
  Console& con = app.console;

  const auto temperature = [&s](double t) { return status_value(t / s.FT - s.TOFF); };
  const auto pressure = [&s](double p) { return status_value(p / s.FP - s.POFF); };
  const auto density = [&s](double d) { return status_value(d / s.FD); };
  // Appended: GCC 12 warns falsely (-Wrestrict) on a literal added in front.
  const auto unit = [&s](int entry) { return std::string(" ").append(s.uname(entry).str()); };

  CLS(app);

  // The fluid and the current settings.
  con.write("  WORKING FLUID:  " + first(c.FLNAME.view(), 25));
  con.write("  GAS CONSTANT:" + status_value(c.R * 1000.0 / s.FS) + unit(6));
  con.write("  MOLAR MASS:    " + edit_F(c.WM, 7, 3) + " g/mol");
  con.write("");
  con.write("  CURRENT OPTION SETTINGS:");
  con.write("    OUTPUT DEVICE:  " + output_device_text(app, 60));
  con.write("    UNITS SYSTEM:   " + first(units_text(s), 60));
  con.write("    IDEAL GAS PROPERTIES:  " + yes_no(app.store.IDEAL) + "  TITLES:  " + yes_no(s.TITLES));
  con.write("    VARIABLES DISPLAYED (Marked with an asterisk):");
  for (int line = 0; line < 3; ++line) {
    std::string record = "    ";
    for (int i = FIRST_OF_LINE[line]; i < FIRST_OF_LINE[line + 1]; ++i) {
      record += s.IDISP[static_cast<std::size_t>(i - 1)] == 1 ? '*' : ' ';
      record += VARIABLE_NAMES[static_cast<std::size_t>(i - 1)];
    }
    con.write(record);
  }
  con.write("");

  // The critical point.
  con.write("  CRITICAL POINT VALUES:");
  con.write("    CRITICAL TEMPERATURE:" + temperature(c.TC) + unit(2));
  con.write("    CRITICAL PRESSURE:   " + pressure(c.PC) + unit(1));
  con.write("    CRITICAL DENSITY:    " + density(c.DC) + unit(3));
  con.write("");

  // The range of validity.
  con.write("  RANGE OF VALIDITY:");
  con.write("    TEMPERATURE:        " + temperature(c.TMIN) + " TO " + temperature(c.TMAX) + unit(2));
  con.write("    HIGH PRESSURE LIMIT:" + pressure(c.PMAX) + unit(1));
  con.write("    MAXIMUM DENSITY:    " + density(c.DMAX) + unit(3));

  if (s.LPAUSE) PAUSE2(app);
}

}  // namespace norvante
