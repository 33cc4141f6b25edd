#include "norvante/units.hpp"

#include <stdexcept>

#include "library/conversion.hpp"
#include "units/unit_table.hpp"

namespace norvante {

namespace {

using Names = std::array<std::string_view, NUM_QUANTITIES>;

// In the order of Quantity.
constexpr Names SI_BASE = {"Pa", "K", "mol/m3", "m3/mol", "J/mol", "J/mol-K", "m/s", "Pa-s", "W/m-K", "N/m"};
constexpr Names SI_BASE_MASS = {"Pa", "K", "kg/m3", "m3/kg", "J/kg", "J/kg-K", "m/s", "Pa-s", "W/m-K", "N/m"};

// The names of one of the program's preset systems, from its own table.
Names preset(int system) {
  const UnitSystemNames& names = unit_system_names(system);
  Names picked{};
  for (std::size_t q = 0; q < NUM_QUANTITIES; ++q) picked[q] = names[static_cast<std::size_t>(library::unit_entry(static_cast<Quantity>(q)) - 1)];
  return picked;
}

Units from(const Names& names) {
  Units units = Units::si();
  for (int q = 0; q < NUM_QUANTITIES; ++q) units.set(static_cast<Quantity>(q), names[static_cast<std::size_t>(q)]);
  return units;
}

}  // namespace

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

Units& Units::set(Quantity quantity, std::string_view name) {
  names_.at(static_cast<std::size_t>(quantity)) = std::string(name);
  return *this;
}

}  // namespace norvante
