#pragma once
// Which correlation gives each fluid's viscosity and thermal
// conductivity, where it holds and what it is good for.
//
// The reference files carry no transport section: the correlations are
// built into the program and chosen by the fluid name FLNAME of the active
// slot (whole name, trailing blanks ignored).  A file for one of these
// fluids under another name gets none.
//
// Units: T K, D mol/dm3, P MPa; viscosity Pa s, thermal conductivity
// mW/(m K).

#include <optional>
#include <string_view>

#include "store/fluid_store.hpp"

namespace norvante {

enum class TransportMethod {
  BUILT_IN,               // the program's own correlation (air, nitrogen, argon, oxygen; ammonia conductivity)
  REFERENCE_CORRELATION,  // a published correlation of the fluid itself
  CORRESPONDING_STATES,   // mapped onto a reference fluid's correlation: an estimate
};

// Where a correlation was fitted or validated; outside it the value is
// still given but marked.
struct CorrelationRange {
  double T_min = 0, T_max = 0;  // K
  double P_max = 0;             // MPa
};

// One property's correlation, in words for people.
struct Correlation {
  TransportMethod method = TransportMethod::BUILT_IN;
  std::string_view summary;      // short: "Friend, Ingham and Ely (1991)"
  std::string_view publication;  // the full citation
  std::string_view uncertainty;  // as the publication states it, or as found for an estimate
  std::optional<CorrelationRange> range;  // none: no range stated apart from the equation of state's
};

// A property of the loaded fluid at (T, D).
using TransportFunction = double (*)(FluidStore& fs, double T, double D);

struct FluidTransport {
  std::string_view fluid;                    // FLNAME of the fluid
  TransportFunction viscosity = nullptr;     // Pa s; none when the fluid has no viscosity correlation
  TransportFunction conductivity = nullptr;  // mW/(m K); none when it has no conductivity correlation
  Correlation viscosity_correlation;
  Correlation conductivity_correlation;
};

// The correlations of the active component, or none.
const FluidTransport* fluid_transport(const FluidStore& fs);

// The loaded fluid's viscosity or conductivity correlation in words; none
// when the fluid has none for that property.
const Correlation* viscosity_correlation(const FluidStore& fs);
const Correlation* conductivity_correlation(const FluidStore& fs);

// True when (T, P) lies inside the correlation's range, bounds included
// (always, for one without a stated range).
bool in_correlation_range(const Correlation& c, double T, double P);

}  // namespace norvante
