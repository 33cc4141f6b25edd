#pragma once
// The ideal-gas integrals of the Cp0 types 1 to 7 as Chebyshev series in
// ln T (the store's IdealSeries), fitted at load to the direct evaluation:
// a property set at a new temperature then costs one logarithm and three
// short sums instead of an exponential and a logarithm per Planck-Einstein
// term.

#include <array>

#include "store/fluid_store.hpp"

namespace norvante {

// Builds the series of the active slot from its Cp0 terms over its
// temperature range (the lower of TMIN and the triple point to TMAX): the
// costly terms fitted in extended precision, the piece count doubled
// until every piece reproduces the direct evaluation to
// IDEAL_SERIES_TOLERANCE of the value (of the sum of the terms'
// magnitudes, the direct sum's own rounding scale, where that is larger).
// Left unbuilt for the other Cp0 types, an empty range, a fluid without
// costly terms, or when no piece count up to the limit reaches that.
void prepare_ideal_series(FluidStore& fs);

// Relative agreement with the direct evaluation that the fit requires.
inline constexpr double IDEAL_SERIES_TOLERANCE = 1e-15;

// Cp0/R and the enthalpy and entropy integrals at T from the series into
// `out` (the units of IDGAS); false, `out` untouched, where the series do
// not apply: not built, T outside their range, or the component's Cp0
// parameters no longer those they were built from.
bool ideal_series_sums(const Component& c, double T, std::array<double, 3>& out);

}  // namespace norvante
