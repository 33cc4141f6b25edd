#pragma once
// The output variables of a state in internal units, none where undefined.

#include <array>
#include <optional>

#include "norvante/state.hpp"
#include "store/fluid_store.hpp"

namespace norvante::library {

using InternalValues = std::array<std::optional<double>, NUM_VARIABLES>;

enum class ValueKind {
  SINGLE,     // an ordinary single-phase state
  SATURATED,  // a saturated state: caloric values from the saturation block
  MIXTURE,    // a two-phase mixture of quality x between DL and DV
};

// T in K, D in mol/dm3, P in MPa; x, DL, DV for a MIXTURE only.
void evaluate_values(FluidStore& fs, ValueKind kind, double T, double D, double P, double x, double DL, double DV,
                     InternalValues& out);

}  // namespace norvante::library
