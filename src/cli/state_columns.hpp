#pragma once
// The columns of a state in the command line's output: the properties
// asked for, then phase, quality and status, then (with the saturation
// option) the saturated liquid's and vapour's T, P, D, H, S.

#include <string>
#include <string_view>
#include <vector>

#include "output/csv_cells.hpp"
#include "output/state_cells.hpp"
#include "norvante/state.hpp"
#include "norvante/table.hpp"
#include "norvante/units.hpp"

namespace norvante::cli {

struct ColumnChoice {
  std::vector<Variable> properties;
  bool saturation = false;  // the saturated sides' columns
};

class StateColumns {
 public:
  StateColumns(ColumnChoice choice, const Units& units);

  // The headings of these columns: "T [K]", "phase", "quality", "status",
  // "T_liq [K]" ...
  void header(RecordBuilder& record) const;
  // The cells of a state; `mark` the table row's mark.
  void state(RecordBuilder& record, const State& state, RowMark mark = RowMark::NONE) const;
  // The cells of a row without a state: empty, and the status.
  void no_state(RecordBuilder& record, std::string_view status) const;

 private:
  ColumnChoice choice_;
  std::vector<std::string> property_headings_, saturation_headings_;
};

// The phase in words: "liquid", "vapor", "supercritical", "two-phase",
// "saturated liquid", "saturated vapor", or "melting line" for a table row
// on the melting line.
std::string phase_words(const State& state, RowMark mark = RowMark::NONE);

}  // namespace norvante::cli
