#pragma once
// The one table of unit names: the factor and offset of a unit name for a
// quantity and the loaded fluid, without I/O.
//
// A quantity is named by its UNAME entry (1 pressure, 2 temperature,
// 3 density, 4 volume, 5 energy, 6 entropy and heat capacity, 7 speed of
// sound, 10 viscosity, 11 thermal conductivity, 12 surface tension).
// Internal value = (user value + offset) x factor; the offset is 0 except
// for temperatures and gauge pressures.  The mass-based and the reduced
// units depend on the fluid of the active slot (molar mass, gas constant,
// critical constants), so the same name can give another factor after a
// load.  FACT (unit_factors.hpp) fills the interface settings from it; the
// library converts its values with it.

#include <array>
#include <optional>
#include <string_view>

#include "store/fluid_store.hpp"
#include "store/settings.hpp"

namespace norvante {

// UNAME entries that carry a factor of their own (8 and 9, the virial
// coefficients, are labels only).
enum UnitEntry : int {
  UNIT_PRESSURE = 1,
  UNIT_TEMPERATURE = 2,
  UNIT_DENSITY = 3,
  UNIT_VOLUME = 4,
  UNIT_ENERGY = 5,
  UNIT_ENTROPY = 6,
  UNIT_SPEED = 7,
  UNIT_VISCOSITY = 10,
  UNIT_CONDUCTIVITY = 11,
  UNIT_SURFACE_TENSION = 12,
};

// The preset unit systems: 1 SI molar, 2 SI mass, 3 engineering,
// 4 dimensionless.
inline constexpr int NUM_UNIT_SYSTEMS = 4;
using UnitSystemNames = std::array<std::string_view, NUM_UNIT_ENTRIES>;

// The twelve UNAME names of a preset system (1..4).
const UnitSystemNames& unit_system_names(int system);

struct UnitFactor {
  double factor = 1.0;  // internal units per user unit
  double offset = 0.0;  // user units, added before the factor
};

// The factor of `name` (exactly as written, trailing blanks ignored; a name
// longer than the 10-character field of the settings is also known by its
// first ten characters) for the quantity of UNAME entry `entry`, on the
// fluid of the active slot of `fs`; none for a name the table does not
// know.  The store is not const: the reduced speed unit evaluates the
// ideal-gas heat capacity, whose cache lives there.
std::optional<UnitFactor> unit_factor(FluidStore& fs, int entry, std::string_view name);

}  // namespace norvante
