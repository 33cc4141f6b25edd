#pragma once
// The units of a Fluid resolved on its fluid: the factor and offset of each
// quantity from the one table of unit names (units/unit_table.hpp), and
// the factor of each output variable derived from them.  Internal units
// are those of the numerical core (K, MPa, mol/dm3, dm3/mol, J/mol,
// J/(mol K), m/s, Pa s, mW/(m K), N/m); a value is converted only where it
// enters or leaves the library.

#include <array>

#include "norvante/state.hpp"
#include "norvante/units.hpp"
#include "store/fluid_store.hpp"
#include "units/unit_table.hpp"

namespace norvante::library {

// The UNAME entry of the table that holds a quantity's names.
int unit_entry(Quantity quantity);

// The phase of a single-phase state at T (K) and D (mol/dm3):
// supercritical from the critical temperature on, else liquid or vapour by
// the side of the critical density.
inline Phase single_phase(const Component& c, double T, double D) {
  if (T >= c.TC) return Phase::SUPERCRITICAL;
  return D > c.DC ? Phase::LIQUID : Phase::VAPOR;
}

struct Conversion {
  std::array<UnitFactor, NUM_QUANTITIES> unit{};  // by Quantity
  // Output variable i (0-based): user value = internal value x scale - offset.
  std::array<double, NUM_VARIABLES> scale{};
  std::array<double, NUM_VARIABLES> offset{};

  const UnitFactor& of(Quantity q) const { return unit[static_cast<std::size_t>(q)]; }
  double to_internal(Quantity q, double value) const { return (value + of(q).offset) * of(q).factor; }
  double to_user(Quantity q, double value) const { return value / of(q).factor - of(q).offset; }
};

// The units resolved on the fluid of `fs`; UnitError for a name that the
// table does not know for its quantity.
Conversion resolve_units(FluidStore& fs, const Units& units);

}  // namespace norvante::library
