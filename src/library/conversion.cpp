/*
 * Turns the unit names of a Units object into the numbers that convert values at the library's
 * border. resolve_units first looks up a factor and offset for each quantity, then combines the
 * factors into one scale for each output variable. The lookup takes the fluid store, so
 * Fluid::load calls it after the reference file is read.
 */
#include "library/conversion.hpp"

#include <string>

#include "norvante/errors.hpp"

namespace norvante::library {

namespace {

// Indexed by Quantity, so the order must follow that enum, here and in QUANTITY_WORDS. An entry
// left out would still compile, as 0 here and as a null pointer there.
constexpr std::array<int, NUM_QUANTITIES> ENTRY = {
    UNIT_PRESSURE, UNIT_TEMPERATURE, UNIT_DENSITY,   UNIT_VOLUME,       UNIT_ENERGY,
    UNIT_ENTROPY,  UNIT_SPEED,       UNIT_VISCOSITY, UNIT_CONDUCTIVITY, UNIT_SURFACE_TENSION};

constexpr std::array<const char*, NUM_QUANTITIES> QUANTITY_WORDS = {
    "pressure", "temperature", "density",   "volume",               "energy",
    "entropy",  "speed",       "viscosity", "thermal conductivity", "surface tension"};

}  // namespace

int unit_entry(Quantity quantity) { return ENTRY[static_cast<std::size_t>(quantity)]; }

Conversion resolve_units(FluidStore& fs, const Units& units) {
  Conversion c;
  for (int q = 0; q < NUM_QUANTITIES; ++q) {
    const auto quantity = static_cast<Quantity>(q);
    const std::string& name = units.name(quantity);
    const auto factor = unit_factor(fs, unit_entry(quantity), name);
    // A factor of 0 is refused like an unknown name, since the scales below divide by it. The
    // throw leaves a Fluid's units as they were, because set_units stores the result only
    // afterwards.
    if (!factor || !(factor->factor != 0.0)) {
      throw UnitError("unknown " + std::string(QUANTITY_WORDS[static_cast<std::size_t>(q)]) + " unit \"" + name +
                      "\"");
    }
    c.unit[static_cast<std::size_t>(q)] = *factor;
  }

  // The factors of the quantities, internal units per user unit; a
  // derived variable uses them without the offsets (a difference).
  const double fp = c.of(Quantity::PRESSURE).factor, ft = c.of(Quantity::TEMPERATURE).factor;
  // Density and volume units are chosen separately: the virial coefficients follow the volume
  // unit, the density derivatives the density unit.
  const double fd = c.of(Quantity::DENSITY).factor, fv = c.of(Quantity::VOLUME).factor;
  const double fh = c.of(Quantity::ENERGY).factor, fs_ = c.of(Quantity::ENTROPY).factor;
  const double fw = c.of(Quantity::SPEED).factor, fvis = c.of(Quantity::VISCOSITY).factor;
  const double fthc = c.of(Quantity::THERMAL_CONDUCTIVITY).factor, fst = c.of(Quantity::SURFACE_TENSION).factor;

  // Variable counts from 1, the array from 0. A variable not set here would keep scale 0 and come
  // out as 0. Example for DP_DT: with kPa (fp = 0.001) and K (ft = 1) the scale is 1000, so 0.5
  // MPa/K becomes 500 kPa/K.
  auto set = [&](Variable v, double scale) { c.scale[static_cast<std::size_t>(v) - 1] = scale; };
  using V = Variable;
  set(V::PRESSURE, 1.0 / fp);
  set(V::TEMPERATURE, 1.0 / ft);
  set(V::DENSITY, 1.0 / fd);
  set(V::VOLUME, 1.0 / fv);
  set(V::INTERNAL_ENERGY, 1.0 / fh);
  set(V::ENTHALPY, 1.0 / fh);
  set(V::ENTROPY, 1.0 / fs_);
  set(V::CV, 1.0 / fs_);
  set(V::CP, 1.0 / fs_);
  set(V::SPEED_OF_SOUND, 1.0 / fw);
  set(V::COMPRESSIBILITY_FACTOR, 1.0);
  set(V::HELMHOLTZ_ENERGY, 1.0 / fh);
  set(V::GIBBS_ENERGY, 1.0 / fh);
  set(V::SECOND_VIRIAL, 1.0 / fv);            // internal dm3/mol
  set(V::THIRD_VIRIAL, 1.0 / (fv * fv));      // internal dm6/mol2
  set(V::FUGACITY_COEFFICIENT, 1.0);
  set(V::DP_DT, ft / fp);                     // internal MPa/K
  set(V::DP_DD, fd / fp);                     // internal MPa dm3/mol
  set(V::D2P_DD2, fd * fd / fp);              // internal MPa dm6/mol2
  set(V::VISCOSITY, 1.0 / fvis);              // internal Pa s
  set(V::THERMAL_CONDUCTIVITY, 1.0 / fthc);   // internal mW/(m K)
  set(V::SURFACE_TENSION, 1.0 / fst);         // internal N/m
  set(V::JOULE_THOMSON, fp / ft);             // internal K/MPa
  set(V::ISENTROPIC_EXPANSION, 1.0);
  set(V::ISOTHERMAL_EXPANSION, 1.0);
  set(V::VOLUME_EXPANSIVITY, ft);             // internal 1/K
  set(V::ADIABATIC_COMPRESSIBILITY, fp);      // internal 1/MPa
  set(V::ADIABATIC_BULK_MODULUS, 1.0 / fp);   // internal MPa
  set(V::ISOTHERMAL_COMPRESSIBILITY, fp);     // internal 1/MPa
  set(V::ISOTHERMAL_BULK_MODULUS, 1.0 / fp);  // internal MPa
  set(V::DIELECTRIC_CONSTANT, 1.0);
  // The offset is in user units and is subtracted after scaling: with factor 1 and offset 273.15,
  // 298.15 K comes out as 25.
  c.offset[static_cast<std::size_t>(V::PRESSURE) - 1] = c.of(Quantity::PRESSURE).offset;
  c.offset[static_cast<std::size_t>(V::TEMPERATURE) - 1] = c.of(Quantity::TEMPERATURE).offset;
  return c;
}

}  // namespace norvante::library
