#pragma once
// Units of the values a Fluid takes and returns.
//
// Every quantity has a unit known by its name, from the program's own
// table of units (the names the interactive units menu knows, such as
// "MPa", "bar", "psia", "atm", "K", "C", "F", "kg/m3", "kJ/kg", "Btu/lbm",
// "Pa-s", "W/m-K", plus the SI base names "Pa", "kPa", "mol/m3",
// "m3/mol", "J/kg", "J/kg-K").  Mass-based and reduced units depend on the
// fluid (molar mass, critical point); they are resolved when the units are
// given to a Fluid, which throws UnitError for a name it does not know.
//
// The derived variables take their units from these: dP/dT in pressure
// per temperature (a temperature difference: no offset), dP/dD in
// pressure per density, the second and third virial coefficients in
// volume and volume squared, the Joule-Thomson coefficient in temperature
// per pressure, compressibilities in per pressure, bulk moduli in
// pressure, the volume expansivity in per temperature; heat capacities in
// the entropy unit, the Helmholtz and Gibbs energies in the energy unit.

#include <array>
#include <string>
#include <string_view>

namespace norvante {

enum class Quantity {
  PRESSURE,              // default Pa
  TEMPERATURE,           // default K
  DENSITY,               // default mol/m3
  VOLUME,                // default m3/mol
  ENERGY,                // internal energy, enthalpy, Helmholtz and Gibbs energy; default J/mol
  ENTROPY,               // entropy and heat capacities; default J/mol-K
  SPEED,                 // speed of sound; default m/s
  VISCOSITY,             // default Pa-s
  THERMAL_CONDUCTIVITY,  // default W/m-K
  SURFACE_TENSION,       // default N/m
};
inline constexpr int NUM_QUANTITIES = 10;

// The program's preset unit systems.
enum class UnitSystem {
  SI_MOLAR,       // MPa, K, mol/dm3, dm3/mol, J/mol, J/mol-K, m/s, Pa-s, mW/m-K, dyne/cm
  SI_MASS,        // MPa, C, kg/m3, m3/kg, kJ/kg, kJ/kg-K, m/s, Pa-s, mW/m-K, dyne/cm
  ENGINEERING,    // psia, F, lbm/ft3, ft3/lbm, Btu/lbm, Btu/lbm-R, ft/s, lbm/ft-s, lbf/s-F, lbf/ft
  DIMENSIONLESS,  // P/Pc, T/Tc, D/Dc, V/Vc, /RTc, /R, --- (speed / ideal-gas sound speed at Tc); transport as SI_MOLAR
};

// A unit name for each quantity.  A value: copy and change freely.
class Units {
 public:
  // SI base units, molar: Pa, K, mol/m3, m3/mol, J/mol, J/mol-K, m/s,
  // Pa-s, W/m-K, N/m.  The default of a Fluid.
  static Units si();
  // SI base units, mass-based: Pa, K, kg/m3, m3/kg, J/kg, J/kg-K, m/s,
  // Pa-s, W/m-K, N/m.
  static Units si_mass();
  // One of the program's preset systems.
  static Units system(UnitSystem system);

  // The unit of one quantity by its name (see above); the name is checked
  // when the units are given to a Fluid.
  Units& set(Quantity quantity, std::string_view name);
  const std::string& name(Quantity quantity) const { return names_.at(static_cast<std::size_t>(quantity)); }

 private:
  std::array<std::string, NUM_QUANTITIES> names_;
};

}  // namespace norvante
