/*
 * Finds the factor and offset of a unit name for one quantity, and holds the names of the preset
 * systems. unit_factor picks the table by entry number and find_unit scans it for the name. The
 * rows mix fixed constants with values of the active component, so they are built anew on each
 * call and a result holds only for that fluid. Apart from the virial labels, preset names must
 * also appear in these tables, or their lookup yields nothing.
 */
#include "units/unit_table.hpp"

#include <cmath>
#include <initializer_list>
#include <stdexcept>

#include "eos/ideal_gas.hpp"
#include "store/fixed_text.hpp"
#include "units/unit_constants.hpp"

namespace norvante {

namespace {

// The position of a name is its UNAME entry less one, so pressure comes before temperature and
// entries 8 and 9 hold the virial labels.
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

// The width of a unit name in the interface settings.
constexpr std::size_t NAME_FIELD = 10;

std::optional<UnitFactor> find_unit(std::string_view name, Definitions table) {
  for (const UnitDefinition& unit : table) {
    // The second test finds a name cut to the settings field: "lbm-ft/s3-F" has eleven characters
    // and arrives from there as "lbm-ft/s3-".
    if (name == unit.name || name == unit.name.substr(0, NAME_FIELD)) return UnitFactor{unit.factor, unit.offset};
  }
  return std::nullopt;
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
  // w = sqrt(gamma R T / M) with gamma = (Cp0/R) / (Cp0/R - 1); Cp0/R = 3.5 gives 1.4. R is in
  // kJ/(mol K) and WM in g/mol, so 1000000 brings R/WM to J/(kg K).
  return std::sqrt(c.R / c.WM * c.TC * 1000000.0 * cp0r / (cp0r - 1.0));
}

}  // namespace

const UnitSystemNames& unit_system_names(int system) {
  if (system < 1 || system > NUM_UNIT_SYSTEMS) throw std::out_of_range("unit system 1..4");
  return UNIT_SYSTEMS[static_cast<std::size_t>(system - 1)];
}

std::optional<UnitFactor> unit_factor(FluidStore& fs, int entry, std::string_view name) {
  name = without_trailing_blanks(name);
  const Component& c = fs.comp();
  const double M = c.WM;  // g/mol
  const double RGAS = c.R;
  const double RECIPROCAL_FIVE_NINTHS = 1.0 / FIVE_NINTHS;  // 1.7999999999999998
  const double POUND_PER_CUBIC_FOOT = POUND_MASS / CUBIC_FOOT;  // kg/m3

  switch (entry) {
    case UNIT_TEMPERATURE:
      return find_unit(name, {{"K", 1.0, 0.0},
                              {"C", 1.0, CELSIUS_OFFSET},
                              {"R", FIVE_NINTHS, 0.0},
                              {"F", FIVE_NINTHS, 459.67},
                              {"T/Tc", c.TC, 0.0}});
    case UNIT_PRESSURE:
      // A gauge offset is one atmosphere in the user's own unit, hence the division by the factor:
      // 2 bar gage is (2 + 1.01325) x 0.1 = 0.301325 MPa.
      return find_unit(name, {{"MPa", 1.0, 0.0},
                              {"psia", PSI, 0.0},
                              {"P/Pc", c.PC, 0.0},
                              {"bar", 0.1, 0.0},
                              {"mmHg", MM_HG, 0.0},
                              {"atm", STANDARD_ATMOSPHERE, 0.0},
                              {"MPa gage", 1.0, STANDARD_ATMOSPHERE},
                              {"psig", PSI, STANDARD_ATMOSPHERE / PSI},
                              {"bar gage", 0.1, STANDARD_ATMOSPHERE / 0.1},
                              {"mmHg gage", MM_HG, STANDARD_ATMOSPHERE / MM_HG},
                              {"atm gage", STANDARD_ATMOSPHERE, 1.0},
                              {"Pa", 1.0e-6, 0.0},
                              {"kPa", 1.0e-3, 0.0}});
    case UNIT_DENSITY:
      // 1 kg/m3 is 1 g/dm3, so dividing by M in g/mol gives mol/dm3: with M = 20, 1000 kg/m3
      // becomes 50 mol/dm3.
      return find_unit(name, {{"mol/dm3", 1.0},
                              {"kg/m3", 1.0 / M},
                              {"lbm/ft3", POUND_PER_CUBIC_FOOT / M},
                              {"D/Dc", c.DC},
                              {"mol/m3", 1.0e-3}});
    case UNIT_VOLUME:
      // Each factor is the reciprocal of the matching density factor, so a change to one belongs
      // in both tables.
      return find_unit(name, {{"dm3/mol", 1.0},
                              {"m3/kg", M},
                              {"ft3/lbm", M / POUND_PER_CUBIC_FOOT},
                              {"V/Vc", 1.0 / c.DC},
                              {"m3/mol", 1.0e3}});
    case UNIT_ENERGY:
      // 1 kJ/kg is 1 J/g, so M alone turns it into J/mol. RGAS is in kJ/(mol K), hence the 1000 in
      // the reduced unit.
      return find_unit(name, {{"J/mol", 1.0},
                              {"kJ/kg", M},
                              {"Btu/lbm", BTU * (1.0 / POUND_MASS) * M},
                              {"/RTc", RGAS * 1000.0 * c.TC},
                              {"kcal/kg", M * 4.184},
                              {"J/kg", M * 1.0e-3}});
    case UNIT_ENTROPY:
      // A rankine is 5/9 K, so a value per rankine grows by 9/5 per kelvin; Btu/lbm-R then comes
      // to 4.184 kJ/(kg K), as kcal/kg-K does.
      return find_unit(name, {{"J/mol-K", 1.0},
                              {"kJ/kg-K", M},
                              {"Btu/lbm-R", BTU * (1.0 / POUND_MASS) * RECIPROCAL_FIVE_NINTHS * M},
                              {"/R", RGAS * 1000.0},
                              {"kcal/kg-K", M * 4.184},
                              {"J/kg-K", M * 1.0e-3}});
    case UNIT_SPEED:
      // The reference speed needs the ideal-gas heat capacity: evaluated
      // only when the reduced speed unit is asked for.
      if (name == "---") return UnitFactor{reference_speed(fs), 0.0};
      return find_unit(name, {{"m/s", 1.0}, {"ft/s", FOOT}});
    case UNIT_VISCOSITY:
      // Names are compared byte by byte, so the last one matches only text that encodes its first
      // letter the same way.
      return find_unit(name, {{"Pa-s", 1.0},
                              {"kg/m-s", 1.0},
                              {"g/cm-s", 0.1},
                              {"poise", 0.1},
                              {"c-poise", 0.001},
                              {"u-poise", 1e-07},
                              {"lbm/ft-s", POUND_MASS / FOOT},
                              {"lbf-s/ft2", POUND_FORCE / (FOOT * FOOT)},
                              {"lbm/ft-hr", POUND_MASS / FOOT / 3600.0},
                              {"µPa s", 1.0e-6}});
    case UNIT_CONDUCTIVITY:
      // Btu/hr-ftF goes from kJ to J to mJ, then per second, per metre and per kelvin: about
      // 1729.6 mW/(m K).
      return find_unit(name, {{"mW/m-K", 1.0},
                              {"W/m-K", 1000.0},
                              {"W/(m K)", 1000.0},
                              {"g-cm/s3-K", 0.01},
                              {"kg-m/s3-K", 1000.0},
                              {"cal/s-cm-K", 100000.0 * 4.184},
                              {"lbm-ft/s3-F", 1000.0 * POUND_MASS * FOOT * RECIPROCAL_FIVE_NINTHS},
                              {"lbf/s-F", POUND_FORCE * 1000.0 * RECIPROCAL_FIVE_NINTHS},
                              {"Btu/hr-ftF", BTU * 1000.0 * 1000.0 / 3600.0 / FOOT * RECIPROCAL_FIVE_NINTHS}});
    case UNIT_SURFACE_TENSION:
      return find_unit(name, {{"N/m", 1.0}, {"dyne/cm", 0.001}, {"lbf/ft", POUND_FORCE / FOOT}});
    default:
      // Entries 8 and 9 end here too, so a virial label gives the same empty result as an unknown
      // name.
      return std::nullopt;
  }
}

}  // namespace norvante
