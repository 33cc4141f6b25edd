/*
 * Lays out the cells of a thermodynamic state as one output record. The constructor fixes the
 * headings once for the chosen properties and units; header, state and no_state then each append
 * their cells to a caller's record without ending it. All three must produce the same columns in
 * the same order, because a reader matches cells to headings by position alone. The saturation
 * option adds five liquid and five vapour columns at the end.
 */
#include "cli/state_columns.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace norvante::cli {

namespace {

// The saturated sides' columns: these variables of the liquid, then of
// the vapour.
constexpr std::array<Variable, 5> SIDE_VARIABLES = {Variable::TEMPERATURE, Variable::PRESSURE, Variable::DENSITY,
                                                    Variable::ENTHALPY, Variable::ENTROPY};

// A null side still passes through all five variables with no value, so the columns after it do
// not shift.
void side_cells(RecordBuilder& record, const State* side) {
  for (const Variable v : SIDE_VARIABLES) value_cell(record, side ? side->find(v) : std::nullopt);
}

}  // namespace

std::string phase_words(const State& state, RowMark mark) {
  return norvante::phase_words(state.phase(), state.saturated(), mark == RowMark::MELTING_LINE);
}

// The body reads choice_ and not the parameter, which has been moved from by then.
StateColumns::StateColumns(ColumnChoice choice, const Units& units) : choice_(std::move(choice)) {
  for (const Variable v : choice_.properties) property_headings_.push_back(heading(column_name(v), variable_unit(v, units)));
  for (const std::string_view side : {"_liq", "_vap"}) {
    for (const Variable v : SIDE_VARIABLES) {
      saturation_headings_.push_back(heading(std::string(column_name(v)) + std::string(side), variable_unit(v, units)));
    }
  }
}

void StateColumns::header(RecordBuilder& record) const {
  state_headings(record, property_headings_);
  if (choice_.saturation) {
    for (const std::string& h : saturation_headings_) record.text(h);
  }
}

void StateColumns::state(RecordBuilder& record, const State& state, RowMark mark) const {
  // One entry per requested property, with nullopt where the state lacks the value, so that
  // position still ties each value to its heading.
  std::vector<std::optional<double>> values;
  for (const Variable v : choice_.properties) values.push_back(state.find(v));
  std::vector<Variable> outside_range;
  // A property asked for twice is listed once here, although it keeps both of its columns.
  for (const Variable v : choice_.properties)
    if (state.outside_correlation_range(v) && std::find(outside_range.begin(), outside_range.end(), v) == outside_range.end())
      outside_range.push_back(v);
  state_cells(record, values, phase_words(state, mark), state.quality(), state_status(outside_range));
  if (choice_.saturation) {
    side_cells(record, state.liquid());
    side_cells(record, state.vapor());
  }
}

void StateColumns::no_state(RecordBuilder& record, std::string_view status) const {
  for (std::size_t i = 0; i < choice_.properties.size(); ++i) record.empty();
  // This cell and the next stand for phase and quality, ahead of the status. Three properties give
  // 3 + 2 + 1 = 6 cells, or 16 with saturation; a column added to state() needs its empty cell
  // here too.
  record.empty();
  record.empty();
  record.text(status);
  if (choice_.saturation) {
    for (std::size_t i = 0; i < 2 * SIDE_VARIABLES.size(); ++i) record.empty();
  }
}

}  // namespace norvante::cli
