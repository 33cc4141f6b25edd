#pragma once
// Tables: the states of a fluid at steps of temperature or pressure along
// a path (an isobar, an isotherm, ... the saturation line), with the rows
// the interactive program's tables list: the saturated rows inserted where
// the path crosses the saturation line (and the steps inside the two-phase
// interval skipped), the end value as the last row, the state on the
// melting line where the path ends there.
//
//   norvante::Fluid n2 = norvante::Fluid::load("nitrogen");
//   norvante::TableRequest isobar{.path = norvante::TablePath::ISOBAR,
//                                 .fixed = 101325.0,        // Pa
//                                 .from = 70.0, .to = 300.0, .step = 10.0};  // K
//   for (const norvante::TableRow& row : n2.table(isobar)) use(row.state.T(), row.state.D());

#include <optional>
#include <string_view>

#include "norvante/state.hpp"
#include "norvante/units.hpp"

namespace norvante {

// The paths, each with its fixed value and its running variable.
enum class TablePath {
  ISOBAR,        // fixed pressure; temperature steps
  ISOTHERM,      // fixed temperature; pressure steps
  ISOCHORE,      // fixed density; temperature steps
  ISENTHALP,     // fixed enthalpy; pressure steps
  ISENTROPE,     // fixed entropy; temperature steps
  SATURATION_T,  // saturated liquid and vapour on temperature steps; no fixed value
  SATURATION_P,  // saturated liquid and vapour on pressure steps; no fixed value
  MELTING_LINE,  // the liquid on the melting line on temperature steps; no fixed value
  ISOPLETH,      // two-phase states of one quality (the fixed value, molar, 0 to 1) on pressure steps
};

// The path by name, any case: "isobar", "isotherm", "isochore",
// "isenthalp", "isentrope", "tsat", "psat", "melt", "isopleth", or the
// interactive menu's codes "PT", "TP", "DT", "HP", "ST", "TSAT", "PSAT",
// "MELT", "Q".  None for another name.
std::optional<TablePath> table_path_from_name(std::string_view name);
std::string_view table_path_name(TablePath path);  // "isobar" ... "isopleth"

// The quantity of the running variable: TEMPERATURE or PRESSURE.
Quantity running_quantity(TablePath path);
// The quantity of the fixed value; none for the paths without one and for
// the isopleth, whose quality is a fraction.
std::optional<Quantity> fixed_quantity(TablePath path);
bool has_fixed_value(TablePath path);  // false for SATURATION_T, SATURATION_P, MELTING_LINE

// One table, in the units of the Fluid.
struct TableRequest {
  TablePath path = TablePath::ISOBAR;
  // The fixed pressure, temperature, density, enthalpy or entropy [units
  // of the Fluid], or the quality [-]; not used by the paths without one.
  double fixed = 0;
  // The ends of the running temperature or pressure [units of the Fluid],
  // in either order; they are moved into the fluid's range, as the
  // interactive tables move them.
  double from = 0, to = 0;
  // The increment of the running variable [its unit, as a difference], or
  // the factor of multiplied pressure steps; 0 gives one step: the two
  // ends only.
  double step = 0;
  bool multiply = false;  // pressure steps multiply by `step` instead of adding it
};

// What marks a row besides its state.
enum class RowMark {
  NONE,              // a state of the path (single-phase, or two-phase for the isochore, isentrope, isopleth)
  SATURATED_LIQUID,  // the saturated liquid (bubble point for air) where the path meets the saturation line
  SATURATED_VAPOR,   // the saturated vapour (dew point for air)
  MELTING_LINE,      // the liquid on the melting line: the path ends at the solid
};

struct TableRow {
  State state;
  RowMark mark = RowMark::NONE;
};

}  // namespace norvante
