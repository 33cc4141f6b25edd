#pragma once
// What a table generator hands on.  The generators walk their path and
// print nothing: each row goes to a sink as the state to evaluate and its
// mark, and a table that is refused goes there as the kind of refusal and
// the words the user is told.  The interactive tables turn a row into a
// result line, the library into a State.

#include <string>

#include "state/output_variables.hpp"
#include "state/point_solver.hpp"
#include "store/fluid_store.hpp"

namespace norvante {

// What marks a row besides its state (the result line shows it as the
// row's label).
enum class PathMark {
  NONE,    // a state of the path
  LIQUID,  // the saturated liquid (bubble point) where the path meets the saturation line
  VAPOR,   // the saturated vapour (dew point)
  SOLID,   // the liquid on the melting line: the path ends at the solid
};

struct PathRow {
  // Internal units.  A SATURATED row has its energies in the saturation
  // block of the store as the generator left it when it handed the row on.
  OutputState state;
  PathMark mark = PathMark::NONE;
  // TWO_PHASE: the saturated liquid and vapour between which the mixture
  // lies (K, mol/dm3, MPa); for a fluid with distinct bubble and dew lines
  // the two sides differ in T or P.
  PhaseState liquid, vapor;
};

enum class PathRefusalKind {
  FIXED_OUT_OF_RANGE,  // the fixed value of the path lies outside its range: `lower`, `upper`
  TOO_MANY_ROWS,       // more than MAX_TABLE_ROWS rows, or a range that is not finite
  NO_STATE,            // the path has no state between the ends
};

// The quantity of a refusal's range.
enum class RangeQuantity { NONE, PRESSURE, TEMPERATURE, DENSITY, ENTHALPY, ENTROPY, QUALITY };

struct PathRefusal {
  PathRefusalKind kind = PathRefusalKind::NO_STATE;
  std::string message;          // the record the user is told, column 1 the carriage control
  // FIXED_OUT_OF_RANGE: the range of the fixed value, internal units, and
  // its quantity.
  double lower = 0, upper = 0;
  RangeQuantity quantity = RangeQuantity::NONE;
};

class TableSink {
 public:
  virtual ~TableSink() = default;
  // One row, in the order of the table.  The sink evaluates it before it
  // returns: the next row may change the saturation block.
  virtual void row(const PathRow& row) = 0;
  // The table is refused (before any row).
  virtual void refuse(const PathRefusal& refusal) = 0;
};

// What a generator works with.
struct PathContext {
  FluidStore& store;
  TableSink& sink;
  double XQUAL = 0;  // the quality (molar vapour fraction) of the isopleth
  // One pressure unit of the caller, MPa: a multiplied pressure grid that
  // starts below the range runs from the factor times this unit.
  double FP = 1;
};

}  // namespace norvante
