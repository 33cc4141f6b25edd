#pragma once
// One line of results, and the title block that precedes a run's lines.
//
// PROPS turns a state (T, D, P in internal units) into a result line: the
// 10-character state label, then one 10-character field (FORMT) per shown
// output variable, in the order of their numbers:
//
//    1 P        9 Cp       17 dP/dT    25 isothermal expansion coefficient
//    2 T       10 W        18 dP/dD    26 volume expansivity
//    3 D       11 Z        19 d2P/dD2  27 adiabatic compressibility
//    4 V       12 A        20 VIS      28 adiabatic bulk modulus
//    5 U       13 G        21 THCND    29 isothermal compressibility
//    6 H       14 B        22 ST       30 isothermal bulk modulus
//    7 S       15 C        23 JT       31 dielectric constant
//    8 Cv      16 F        24 isentropic expansion coefficient
//
// Only the shown variables are evaluated, each converted to the user's
// units.  The line goes to the bottom of the pad (HIST 10, the oldest line
// drops out of HIST 1), to the output unit through FMTLIN, as a row to the
// CSV file when one is open, and, for table rows, to the screen.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/app.hpp"

namespace norvante {

// The field of a variable that has no value on a two-phase line.
inline constexpr std::string_view UNDEFINED_FIELD = "   UND    ";

// State labels passed by the callers (a blank label is an ordinary state).
inline constexpr std::string_view LIQUID_LABEL = " Liquid";
inline constexpr std::string_view VAPOR_LABEL = " Vapor";
inline constexpr std::string_view SOLID_LABEL = " Solid";
inline constexpr std::string_view TWO_PHASE_LABEL = " Two Phs";

// Builds and writes one result line.
//   ISAT   0 ordinary state; 1 saturation state: U, H and S come from the
//          saturation block of the store (liquid side when D > DC), and the
//          variables from 8 on only while D does not exceed DMAX
//   ITWO   1 two-phase mixture at quality XQUAL between DLSAT and DVSAT of
//          the settings; LABEL is then replaced by the quality
//   IECHO  1 also show the line on the screen (when SCREEN)
//   LABEL  state label, first 10 characters
//   T, D, P  the state, K, mol/dm3, MPa; P = 0 has the pressure computed
// An ordinary state beyond TMAX, DMAX or PMAX (by more than 5e-8) or below
// TMIN makes no line at all: false, with the pad and the unit untouched.
// Otherwise true.
bool PROPS(App& app, int ISAT, int ITWO, int IECHO, std::string_view LABEL, double T, double D, double P);

// True for a line of a CSV file that is the heading of result rows (its
// cells end with "phase", "quality", "status").
bool is_csv_heading(std::string_view line);

// The title line of a run: FMTIDG in ideal-gas mode, else FMTRL, with the
// fluid name FLNAME.  Empty when the format is not valid.
std::optional<std::vector<std::string>> title_records(const App& app);

// The heading box of the output file: FMTBOX with HEAD1 and HEAD2 (a rule,
// the first w characters of each heading, the rule; w as FMTLIN's width).
std::optional<std::vector<std::string>> file_box_records(const App& app);

// The heading box of the screen: FMTSCR with HEAD1 and HEAD2 (a rule of 78
// "=", the first 79 characters of each heading, the rule).
std::optional<std::vector<std::string>> screen_box_records(const App& app);

// Title line and FMTBOX box to the output unit.  The caller decides when a
// run writes it (TITLES, and for tables also SCREEN).
void write_file_title_block(App& app);

// Title line and FMTSCR box to the console.  The caller tests SCREEN.
void write_screen_title_block(App& app);

}  // namespace norvante
