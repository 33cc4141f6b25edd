/*
 * Holds the unit name chosen for each quantity and builds from these the unit text of each output
 * variable. A set of names comes from a constant list or from a preset system's table and can then
 * be changed one quantity at a time. variable_unit only joins names and converts no numbers, so
 * its text follows whatever names were set.
 */
#include "norvante/units.hpp"

#include "norvante/state.hpp"

#include <stdexcept>

#include "library/conversion.hpp"
#include "units/unit_table.hpp"

namespace norvante {

namespace {

using Names = std::array<std::string_view, NUM_QUANTITIES>;

// In the order of Quantity.
constexpr Names SI_BASE = {"Pa", "K", "mol/m3", "m3/mol", "J/mol", "J/mol-K", "m/s", "Pa-s", "W/m-K", "N/m"};
// Differs from SI_BASE only in density, volume, energy and entropy, which are per kilogram here
// and per mole there.
constexpr Names SI_BASE_MASS = {"Pa", "K", "kg/m3", "m3/kg", "J/kg", "J/kg-K", "m/s", "Pa-s", "W/m-K", "N/m"};

// The names of one of the program's preset systems, from its own table.
Names preset(int system) {
  const UnitSystemNames& names = unit_system_names(system);
  Names picked{};
  // unit_entry counts from 1, so entry 3 is read from names[2]. The lookup is needed because the
  // preset table has its own order, not that of Quantity.
  for (std::size_t q = 0; q < NUM_QUANTITIES; ++q) picked[q] = names[static_cast<std::size_t>(library::unit_entry(static_cast<Quantity>(q)) - 1)];
  return picked;
}

// The SI names are only a starting value; the loop replaces the name of every quantity.
Units from(const Names& names) {
  Units units = Units::si();
  for (int q = 0; q < NUM_QUANTITIES; ++q) units.set(static_cast<Quantity>(q), names[static_cast<std::size_t>(q)]);
  return units;
}

// A unit as a factor of a ratio or a power: in parentheses when it is
// itself a ratio or a product ("mol/dm3", "J/mol-K").
std::string factor(std::string_view unit) {
  // "---" contains hyphens but is kept out of the test, so it gets no parentheses.
  const bool compound = unit.find_first_of("/-") != std::string_view::npos && unit != "---";
  std::string text;
  if (compound) text += '(';
  text += unit;
  if (compound) text += ')';
  return text;
}

// "Pa" over "mol/m3" gives "Pa/(mol/m3)"; without the parentheses the second slash would make the
// text ambiguous.
std::string ratio(std::string_view top, std::string_view bottom) {
  std::string text = factor(top);
  text += '/';
  text += factor(bottom);
  return text;
}

}  // namespace

std::string variable_unit(Variable variable, const Units& units) {
  const auto name = [&](Quantity q) { return units.name(q); };
  const std::string p = name(Quantity::PRESSURE), t = name(Quantity::TEMPERATURE), d = name(Quantity::DENSITY);
  using V = Variable;
  switch (variable) {
    case V::PRESSURE: case V::ADIABATIC_BULK_MODULUS: case V::ISOTHERMAL_BULK_MODULUS: return p;
    case V::TEMPERATURE: return t;
    case V::DENSITY: return d;
    case V::VOLUME: case V::SECOND_VIRIAL: return name(Quantity::VOLUME);
    // The parentheses from factor make the power apply to the whole unit, as in "(m3/mol)^2".
    case V::THIRD_VIRIAL: return factor(name(Quantity::VOLUME)).append("^2");
    case V::INTERNAL_ENERGY: case V::ENTHALPY: case V::HELMHOLTZ_ENERGY: case V::GIBBS_ENERGY:
      return name(Quantity::ENERGY);
    case V::ENTROPY: case V::CV: case V::CP: return name(Quantity::ENTROPY);
    case V::SPEED_OF_SOUND: return name(Quantity::SPEED);
    case V::VISCOSITY: return name(Quantity::VISCOSITY);
    case V::THERMAL_CONDUCTIVITY: return name(Quantity::THERMAL_CONDUCTIVITY);
    case V::SURFACE_TENSION: return name(Quantity::SURFACE_TENSION);
    case V::DP_DT: return ratio(p, t);
    case V::DP_DD: return ratio(p, d);
    // The power belongs to the density alone: "Pa/(mol/m3)^2".
    case V::D2P_DD2: return ratio(p, d).append("^2");
    case V::JOULE_THOMSON: return ratio(t, p);
    case V::VOLUME_EXPANSIVITY: return ratio("1", t);
    case V::ADIABATIC_COMPRESSIBILITY: case V::ISOTHERMAL_COMPRESSIBILITY: return ratio("1", p);
    case V::COMPRESSIBILITY_FACTOR: case V::FUGACITY_COEFFICIENT: case V::ISENTROPIC_EXPANSION:
    case V::ISOTHERMAL_EXPANSION: case V::DIELECTRIC_CONSTANT:
      return "-";
  }
  return "-";
}

// Fills names_ directly, since from itself starts with a call to si() and would never end if used
// here.
Units Units::si() {
  Units units;
  for (std::size_t q = 0; q < NUM_QUANTITIES; ++q) units.names_[q] = SI_BASE[q];
  return units;
}

Units Units::si_mass() { return from(SI_BASE_MASS); }

Units Units::system(UnitSystem system) {
  switch (system) {
    case UnitSystem::SI_MOLAR: return from(preset(1));
    case UnitSystem::SI_MASS: return from(preset(2));
    case UnitSystem::ENGINEERING: return from(preset(3));
    case UnitSystem::DIMENSIONLESS: return from(preset(4));
  }
  throw std::invalid_argument("unknown unit system");
}

// The name is stored as given, without a check that it is a known unit. A quantity out of range
// makes at() throw std::out_of_range; the returned reference allows calls to be chained.
Units& Units::set(Quantity quantity, std::string_view name) {
  names_.at(static_cast<std::size_t>(quantity)) = std::string(name);
  return *this;
}

}  // namespace norvante
