#include "units/unit_factors.hpp"

#include <cmath>
#include <initializer_list>
#include <stdexcept>

#include "eos/ideal_gas.hpp"
#include "console/screen_utilities.hpp"

namespace norvante {

namespace {

constexpr std::array<UnitSystemNames, NUM_UNIT_SYSTEMS> UNIT_SYSTEMS = {{
    // 1 SI molar
    {"MPa", "K", "mol/dm3", "dm3/mol", "J/mol", "J/mol-K", "m/s", "dm3/mol", "dm6/mol2", "Pa-s", "mW/m-K",
     "dyne/cm"},
    // 2 SI mass
    {"MPa", "C", "kg/m3", "m3/kg", "kJ/kg", "kJ/kg-K", "m/s", "m3/kg", "m6/kg2", "Pa-s", "mW/m-K", "dyne/cm"},
    // 3 engineering
    {"psia", "F", "lbm/ft3", "ft3/lbm", "Btu/lbm", "Btu/lbm-R", "ft/s", "ft3/lbm", "ft6/lbm2", "lbm/ft-s",
     "lbf/s-F", "lbf/ft"},
    // 4 dimensionless; the transport properties keep dimensional units
    {"P/Pc", "T/Tc", "D/Dc", "V/Vc", "/RTc", "/R", "---", "Dc/D", "Dc/D2", "Pa-s", "mW/m-K", "dyne/cm"},
}};

// One recognised name with its factor and, for temperature and pressure,
// its offset.
struct UnitDefinition {
  std::string_view name;
  double factor;
  double offset = 0.0;
};

using Definitions = std::initializer_list<UnitDefinition>;

// The first definition whose name equals `name` (trailing blanks ignored),
// or nothing.  A name is compared as the 10-character field holds it, so
// "lbm-ft/s3-F", one character longer than the field, is known by its first
// ten characters.
const UnitDefinition* find_unit(const FixedText<10>& name, Definitions table) {
  for (const UnitDefinition& unit : table)
    if (name == unit.name.substr(0, FixedText<10>::size())) return &unit;
  return nullptr;
}

// Sets factor (and offset, when given) from the table, or reports the name
// as unknown and leaves both unchanged.
void apply(App& app, const FixedText<10>& name, Definitions table, std::string_view unknown, double& factor,
           double* offset = nullptr) {
  if (const UnitDefinition* unit = find_unit(name, table)) {
    factor = unit->factor;
    if (offset != nullptr) *offset = unit->offset;
    return;
  }
  app.console.list(unknown);
  PAUSE2(app);
}

// The ideal-gas speed of sound at the critical temperature, m/s: the
// reference speed of the reduced speed unit.
double reference_speed(FluidStore& fs) {
  const Component& c = fs.comp();
  double cp0r = 0.0;  // Cp0/R at TC
  if (c.ICP0 >= 100) {
    // Helmholtz-form ideal part: Cp0/R = 1 - tau^2 d2(alpha_0)/d(tau)2,
    // at tau = 1; the second tau derivative does not depend on delta.
    cp0r = 1.0 - ALPHA0EQ(fs, 2, 1.0, 1.0);
  } else {
    cp0r = IDGAS(fs, 0, c.TC);
  }
  return std::sqrt(c.R / c.WM * c.TC * 1000000.0 * cp0r / (cp0r - 1.0));
}

}  // namespace

const UnitSystemNames& unit_system_names(int system) {
  if (system < 1 || system > NUM_UNIT_SYSTEMS) throw std::out_of_range("unit system 1..4");
  return UNIT_SYSTEMS[static_cast<std::size_t>(system - 1)];
}

void set_unit_system(Settings& s, int system) {
  const UnitSystemNames& names = unit_system_names(system);
  for (int entry = 1; entry <= NUM_UNIT_ENTRIES; ++entry) s.uname(entry) = names[static_cast<std::size_t>(entry - 1)];
}

void FACT(App& app) {
  Settings& s = app.settings;
  const Component& c = app.store.comp();
  const double M = c.WM;
  const double RGAS = c.R;
  const double RECIPROCAL_FIVE_NINTHS = 1.0 / FIVE_NINTHS;  // 1.7999999999999998
  const double POUND_PER_CUBIC_FOOT = POUND_MASS / CUBIC_FOOT;  // kg/m3

  apply(app, s.uname(2),
        {{"K", 1.0, 0.0},
         {"C", 1.0, CELSIUS_OFFSET},
         {"R", FIVE_NINTHS, 0.0},
         {"F", FIVE_NINTHS, 459.67},
         {"T/Tc", c.TC, 0.0}},
        "Temperature units do not exist.", s.FT, &s.TOFF);

  apply(app, s.uname(1),
        {{"MPa", 1.0, 0.0},
         {"psia", PSI, 0.0},
         {"P/Pc", c.PC, 0.0},
         {"bar", 0.1, 0.0},
         {"mmHg", MM_HG, 0.0},
         {"atm", STANDARD_ATMOSPHERE, 0.0},
         {"MPa gage", 1.0, STANDARD_ATMOSPHERE},
         {"psig", PSI, STANDARD_ATMOSPHERE / PSI},
         {"bar gage", 0.1, STANDARD_ATMOSPHERE / 0.1},
         {"mmHg gage", MM_HG, STANDARD_ATMOSPHERE / MM_HG},
         {"atm gage", STANDARD_ATMOSPHERE, 1.0}},
        "Pressure units do not exist.", s.FP, &s.POFF);

  apply(app, s.uname(3),
        {{"mol/dm3", 1.0}, {"kg/m3", 1.0 / M}, {"lbm/ft3", POUND_PER_CUBIC_FOOT / M}, {"D/Dc", c.DC}},
        "Density units do not exist.", s.FD);

  apply(app, s.uname(4),
        {{"dm3/mol", 1.0}, {"m3/kg", M}, {"ft3/lbm", M / POUND_PER_CUBIC_FOOT}, {"V/Vc", 1.0 / c.DC}},
        "Volume units do not exist.", s.FV);

  apply(app, s.uname(5),
        {{"J/mol", 1.0},
         {"kJ/kg", M},
         {"Btu/lbm", BTU * (1.0 / POUND_MASS) * M},
         {"/RTc", RGAS * 1000.0 * c.TC},
         {"kcal/kg", M * 4.184}},
        "Enthalpy units do not exist.", s.FH);

  apply(app, s.uname(6),
        {{"J/mol-K", 1.0},
         {"kJ/kg-K", M},
         {"Btu/lbm-R", BTU * (1.0 / POUND_MASS) * RECIPROCAL_FIVE_NINTHS * M},
         {"/R", RGAS * 1000.0},
         {"kcal/kg-K", M * 4.184}},
        "Entropy units do not exist.", s.FS);

  // The reference speed needs the ideal-gas heat capacity: evaluated only
  // when the reduced speed unit is in use.
  const double speed_reference = s.uname(7) == "---" ? reference_speed(app.store) : 0.0;
  apply(app, s.uname(7), {{"m/s", 1.0}, {"ft/s", FOOT}, {"---", speed_reference}}, "Speed units do not exist.",
        s.FW);

  apply(app, s.uname(10),
        {{"Pa-s", 1.0},
         {"kg/m-s", 1.0},
         {"g/cm-s", 0.1},
         {"poise", 0.1},
         {"c-poise", 0.001},
         {"u-poise", 1e-07},
         {"lbm/ft-s", POUND_MASS / FOOT},
         {"lbf-s/ft2", POUND_FORCE / (FOOT * FOOT)},
         {"lbm/ft-hr", POUND_MASS / FOOT / 3600.0}},
        "Viscosity units do not exist.", s.FVIS);

  apply(app, s.uname(11),
        {{"mW/m-K", 1.0},
         {"W/m-K", 1000.0},
         {"g-cm/s3-K", 0.01},
         {"kg-m/s3-K", 1000.0},
         {"cal/s-cm-K", 100000.0 * 4.184},
         {"lbm-ft/s3-F", 1000.0 * POUND_MASS * FOOT * RECIPROCAL_FIVE_NINTHS},
         {"lbf/s-F", POUND_FORCE * 1000.0 * RECIPROCAL_FIVE_NINTHS},
         {"Btu/hr-ftF", BTU * 1000.0 * 1000.0 / 3600.0 / FOOT * RECIPROCAL_FIVE_NINTHS}},
        "Thermal conductivity units do not exist.", s.FTHC);

  apply(app, s.uname(12), {{"N/m", 1.0}, {"dyne/cm", 0.001}, {"lbf/ft", POUND_FORCE / FOOT}},
        "Surface Tension units do not exist.", s.FST);
}

}  // namespace norvante
