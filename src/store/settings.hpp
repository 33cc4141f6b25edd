#pragma once
// The interface settings: everything the user interface remembers between
// menus.  Output destination and screen flags, the unit system with its
// names and conversion factors, the displayed variables, the headings and
// run-time formats built from them, the pad of the last ten result lines,
// the current two-phase point and the last typed value.
//
// A default-constructed record is the load state (zero or blank); the main
// program applies the start-up values.  IOUT and MSGON are kept once, in
// the fluid store, because the numerical library reads them too.

#include <array>
#include <cstdint>
#include <string_view>

#include "store/fixed_text.hpp"

namespace norvante {

inline constexpr int NUM_DISPLAY_VARS = 31;  // output variables
inline constexpr int NUM_UNIT_ENTRIES = 12;  // quantities with a unit name
inline constexpr int NUM_PAD_LINES = 10;     // lines of the result pad
inline constexpr int LINE_LENGTH = 340;      // headings and pad lines

using LineText = FixedText<LINE_LENGTH>;

struct Settings {
  // Flags and output device
  bool SCREEN = false;   // screen output on
  bool LPAUSE = false;   // wait for Enter after status screens and tables
  FixedText<80> OUTFIL;  // "nul", "prn" or a file name
  bool TITLES = false;   // titles and heading box to the output file

  // Output variables and headings
  std::array<std::int32_t, NUM_DISPLAY_VARS> IDISP{};  // 1 = shown
  LineText HEAD1;          // column names
  LineText HEAD2;          // column units
  FixedText<10> FMTLIN;    // format of one result line in the output file
  FixedText<80> FMTIDG;    // title format, ideal-gas mode
  FixedText<80> FMTRL;     // title format, real fluid
  FixedText<80> FMTSCR;    // heading box on the screen
  FixedText<80> FMTBOX;    // heading box in the output file
  std::array<LineText, NUM_PAD_LINES> HIST{};  // the pad, newest last

  // Units
  FixedText<1> IUNITS;  // "1" SI molar .. "4" dimensionless, "5" custom
  std::array<FixedText<10>, NUM_UNIT_ENTRIES> UNAME{};
  double FP = 0, POFF = 0;  // pressure: MPa per user unit, offset
  double FT = 0, TOFF = 0;  // temperature: K per user unit, offset
  double FD = 0, FV = 0, FH = 0, FS = 0, FW = 0, FVIS = 0, FTHC = 0, FST = 0;

  // Current two-phase point
  double DLSAT = 0;        // saturated liquid density, mol/dm3
  double DVSAT = 0;        // saturated vapour density, mol/dm3
  double XQUAL = 0;        // quality of the two-phase line to print
  std::int32_t IQOFF = 0;  // 1 = " Two Phs" instead of the quality

  // Input
  double RLAST = 0;  // last number typed at a P, T or D prompt, user units
  // Last range typed at a table prompt, user units: start, end, increment.
  double RLAST1 = 0, RLAST2 = 0, RLAST3 = 0;

  // Accessors in the program's own numbering.
  std::int32_t& idisp(int variable) { return IDISP.at(variable - 1); }      // 1..31
  FixedText<10>& uname(int entry) { return UNAME.at(entry - 1); }           // 1..12
  LineText& hist(int line) { return HIST.at(line - 1); }                    // 1..10
  const FixedText<10>& uname(int entry) const { return UNAME.at(entry - 1); }
};

// Fluid list of the fluids menu: the names handed to the reference-file
// reader.  Entries 1 to 15 are the original fluids, 16 to 18 water, carbon
// dioxide and ammonia; entries 19 to 60 are blank.
inline constexpr int FLLIST_SIZE = 60;
inline constexpr std::array<std::string_view, FLLIST_SIZE> FLLIST = {
    "Air",     "Argon",   "CO",       "D2",   "Ethane", "Fluorine", "Helium", "Hydrogen",
    "Krypton", "Methane", "Neon", "Nitrogen", "Oxygen", "Parahyd",  "Xenon",    "Water",
    "CO2",     "Ammonia"};

// The file name of menu choice `number` (1 to FLLIST_SIZE); empty for a
// number outside the list or a blank entry.
inline std::string_view menu_fluid_file(long long number) {
  if (number < 1 || number > FLLIST_SIZE) return {};
  const std::string_view listed = FLLIST[static_cast<std::size_t>(number - 1)];
  return listed.find_first_not_of(' ') == std::string_view::npos ? std::string_view{} : listed;
}

// Unit names offered by the custom units menu: 13 groups of up to 6 names.
inline constexpr int UNTAB_GROUPS = 13;
inline constexpr int UNTAB_ENTRIES = 6;
inline constexpr std::array<std::array<std::string_view, UNTAB_ENTRIES>, UNTAB_GROUPS> UNTAB = {{
    {"K", "C", "R", "F", "T/Tc"},                                  // 1 temperature
    {"MPa", "psia", "bar", "mmHg", "atm", "P/Pc"},                 // 2 pressure
    {"mol/dm3", "kg/m3", "lbm/ft3", "D/Dc"},                       // 3 density
    {"dm3/mol", "m3/kg", "ft3/lbm", "V/Vc"},                       // 4 specific volume
    {"J/mol", "kJ/kg", "Btu/lbm", "/RTc", "kcal/kg"},              // 5 energy
    {"J/mol-K", "kJ/kg-K", "Btu/lbm-R", "/R", "kcal/kg-K"},        // 6 heat capacity, entropy
    {"m/s", "ft/s", "---"},                                        // 7 speed
    {"Pa-s", "g/cm-s", "c-poise", "u-poise", "lbm/ft-s", "lbm/ft-hr"},   // 8 viscosity
    {"mW/m-K", "g-cm/s3-K", "cal/s-cm-K", "lbf/s-F", "Btu/hr-ftF"},     // 9 conductivity
    {"N/m", "dyne/cm", "lbf/ft"},                                  // 10 surface tension
    {"dm3/mol", "m3/kg", "ft3/lbm", "Dc/D"},                       // 11 second virial
    {"dm6/mol2", "m6/kg2", "ft6/lbm2", "(Dc/D)2"},                 // 12 third virial
    {"MPa gage", "psig", "bar gage", "mmHg gage", "atm gage"},     // 13 gauge pressure
}};

// Units added at the end of a custom units menu, numbered on from its last
// choice so that every earlier number keeps its unit: pressure after the
// gauge units (choices 12 and 13), viscosity after its six (choice 7),
// thermal conductivity after its five (choice 6).
inline constexpr int UNTAB_ADDED_MAX = 2;
struct AddedUnits {
  int group;         // UNTAB group of the menu
  int first_choice;  // menu number of the first added unit
  std::array<std::string_view, UNTAB_ADDED_MAX> names;
};
inline constexpr std::array<AddedUnits, 3> UNTAB_ADDED = {{
    {2, 12, {"kPa", "Pa"}},
    {8, 7, {"µPa s"}},
    {9, 6, {"W/(m K)"}},
}};

// Titles of the custom units menus, groups 1 to 10.
inline constexpr int UMTITL_SIZE = 10;
inline constexpr std::array<std::string_view, UMTITL_SIZE> UMTITL = {
    "TEMPERATURE MENU",     "PRESSURE MENU",
    "DENSITY MENU",         "SPECIFIC VOLUME MENU",
    "ENERGY MENU",          "HEAT CAPACITY AND ENTROPY MENU",
    "SPEED MENU",           "VISCOSITY MENU",
    "THERMAL CONDUCTIVITIY MENU", "SURFACE TENSION MENU"};

}  // namespace norvante
