#pragma once
// What settles a table before its generator walks the path: the range of
// the fixed value, the running range moved into the fluid's, the melting
// line's range, and the real fluid for the tables of the phase
// boundaries.  The tables menu checks each as the user types it; a caller
// with the whole request at once has it all done by produce_path_table.
// Internal units (K, MPa, mol/dm3, J/mol, J/(mol K)).

#include <string_view>

#include "paths/table_sink.hpp"
#include "store/fluid_store.hpp"

namespace norvante {

// The nine tables, in the order of the tables menu.
enum class PathKind { ISOBAR, ISOTHERM, ISOCHORE, ISENTHALP, ISENTROPE, TSAT, PSAT, MELT, ISOPLETH };

// The paths with a fixed value (the isopleth's is its quality).
bool path_has_fixed_value(PathKind kind);
// The paths whose running variable is the pressure (the others step the
// temperature); only their steps may multiply.
bool pressure_steps(PathKind kind);
// The tables of the phase boundaries (saturation, melting line, quality):
// those of the real fluid, also in ideal-gas mode.
bool phase_boundary_path(PathKind kind);

// The range of a fixed value and the words that refuse it.
struct FixedLimits {
  double low = 0, high = 0;
  std::string_view message;
};

// As the tables take it: a pressure, temperature or density within the
// fluid's range (PMIN..PMAX, TMIN..TMAX, DMIN..DMAX), an enthalpy or
// entropy from the liquid at TMIN to the dilute gas at TMAX (HLMIN..HTXPMN,
// SLMIN..STXPMN), a quality from 0 to 1.  For a path without a fixed value
// every value is within.
FixedLimits fixed_value_limits(const Component& c, PathKind kind);

// The quantity of a path's fixed value (NONE for a path without one).
RangeQuantity fixed_value_quantity(PathKind kind);

// Within the limits, ends included; a value that is not a number is not.
bool within_limits(const FixedLimits& limits, double x);

// A multiplied step of exactly 1 would not advance: it becomes this factor
// (the single-precision 1.1 of the program).
inline constexpr double UNIT_FACTOR_STEP = static_cast<double>(1.1f);

// The increment of a table from the typed one: its size, converted by
// `factor` (internal units per user unit, a difference: no offset); a
// multiplied step is a factor, unconverted, and 1 becomes UNIT_FACTOR_STEP.
double table_increment(double typed, double factor, bool multiplied);

// The running variable's range: increment, end and start.
struct RunningRange {
  double XINC = 0, X2 = 0, X1 = 0;
};

// The running variable's limits of the path: PMIN..PMAX or TMIN..TMAX.
struct RunningLimits {
  double XMIN = 0, XMAX = 0;
};
RunningLimits running_limits(const Component& c, PathKind kind);

// The range moved into [XMIN, XMAX]: an increment of 0 becomes ONE_STEP;
// the ends in order; a range wholly above or below the limits becomes the
// whole range with ONE_STEP (its two ends); the end at most XMAX, the start
// not negative.
RunningRange apply_range_rules(double XMIN, double XMAX, RunningRange r);

// The melting-line table.
inline constexpr std::string_view NO_MELTING_LINE = " *** THIS FLUID HAS NO MELTING LINE EQUATION ***";
inline constexpr std::string_view MELTING_RANGE_OUT = " *** TEMPERATURE OUT OF BOUNDS *** ";
bool has_melting_line(const Component& c);
// The end moved down to TMLT, the upper end of the melting equation; false
// when no range remains (the end below TMIN, or the start above the end).
bool settle_melting_range(const Component& c, RunningRange& r);

// The real fluid while a table of the phase boundaries is produced: the
// ideal-gas mode is switched off, and restored afterwards.
class RealFluidTable {
 public:
  explicit RealFluidTable(FluidStore& fs) : fs_(fs), ideal_(fs.IDEAL) { fs_.IDEAL = false; }
  ~RealFluidTable() { fs_.IDEAL = ideal_; }
  RealFluidTable(const RealFluidTable&) = delete;
  RealFluidTable& operator=(const RealFluidTable&) = delete;

 private:
  FluidStore& fs_;
  bool ideal_;
};

// A whole table.
struct PathRequest {
  PathKind kind = PathKind::ISOBAR;
  double fixed = 0;    // the fixed value, or the isopleth's quality
  RunningRange range;  // ends in either order, increment from table_increment
  bool MULT = false;   // pressure steps multiply
};

// The fixed value checked (FIXED_OUT_OF_RANGE with its limits), the
// melting equation's presence and range (NO_STATE), the range rules, and
// the generator of the path run on the real fluid where it is a table of
// the phase boundaries.  The isopleth's quality becomes ctx.XQUAL.
void produce_path_table(PathContext& ctx, const PathRequest& request);

}  // namespace norvante
