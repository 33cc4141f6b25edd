/*
 * Lays out headings and state rows through a RecordBuilder and makes the words that go into them.
 * state_headings and state_cells both put the properties first and the same three columns last, so
 * a row lines up with its heading only when the caller passes values and headings in the same
 * order and number. Neither ends the record; the caller does.
 */
#include "output/state_cells.hpp"

#include <array>
#include <cstddef>

namespace norvante {

namespace {

// In the order of the variables' numbers.
constexpr std::array<std::string_view, NUM_VARIABLES> COLUMN_NAMES = {
    "P",   "T",  "D",      "V",  "U",    "H",     "S",        "Cv",    "Cp",       "W",     "Z",
    "A",   "G",  "B",      "C",  "phi",  "dPdT",  "dPdD",     "d2PdD2", "eta",     "lambda", "sigma",
    "JT",  "k",  "kT",     "Beta", "BetaS", "BulkModS", "Kappa", "BulkModT", "DeCnst"};

// A transport variable in words; the short name for another.
std::string_view variable_words(Variable v) {
  switch (v) {
    case Variable::VISCOSITY: return "viscosity";
    case Variable::THERMAL_CONDUCTIVITY: return "thermal conductivity";
    case Variable::SURFACE_TENSION: return "surface tension";
    default: return variable_name(v);
  }
}

}  // namespace

void value_cell(RecordBuilder& record, const std::optional<double>& value) {
  if (value) record.number(*value);
  else record.empty();
}

// Variables are numbered from 1, the table from 0; the index is not checked, so the number must
// lie in 1 to NUM_VARIABLES.
std::string_view column_name(Variable variable) { return COLUMN_NAMES[static_cast<std::size_t>(variable) - 1]; }

std::string heading(std::string_view name, std::string_view unit) {
  return std::string(name) + " [" + std::string(unit) + "]";
}

std::string state_status(const std::vector<Variable>& outside_range) {
  std::string text(STATUS_OK);
  for (std::size_t i = 0; i < outside_range.size(); ++i) {
    // The note goes before the first variable only: viscosity and surface tension give "ok;
    // outside correlation range: viscosity and surface tension".
    text += i == 0 ? OUTSIDE_RANGE_NOTE : " and ";
    text += variable_words(outside_range[i]);
  }
  return text;
}

std::string phase_words(Phase phase, bool saturated, bool melting_line) {
  // The melting line takes precedence over both other arguments.
  if (melting_line) return "melting line";
  const std::string_view name = phase_name(phase);
  // Only liquid and vapor have a saturated form; another phase keeps its plain name even with
  // saturated set.
  const bool side = phase == Phase::LIQUID || phase == Phase::VAPOR;
  return saturated && side ? "saturated " + std::string(name) : std::string(name);
}

void state_headings(RecordBuilder& record, const std::vector<std::string>& property_headings) {
  for (const std::string& h : property_headings) record.text(h);
  record.text("phase");
  record.text("quality");
  record.text("status");
}

void state_cells(RecordBuilder& record, const std::vector<std::optional<double>>& values, std::string_view phase,
                 const std::optional<double>& quality, std::string_view status) {
  for (const std::optional<double>& v : values) value_cell(record, v);
  record.text(phase);
  value_cell(record, quality);
  record.text(status);
}

}  // namespace norvante
