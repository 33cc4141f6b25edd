/*
 * Turns rows of text fields into the records of calc. CalcRecords builds its input headings once,
 * from the pair and the units; row then echoes the fields, reads them as numbers, asks the fluid
 * for a state and ends the record with either the state's columns or a status. It keeps references
 * to the columns and the units, so both must outlive it.
 */
#include "cli/calc_command.hpp"

#include <charconv>
#include <cmath>
#include <variant>

#include "cli/status_words.hpp"

namespace norvante::cli {

namespace {

// The column name of value 1 or 2 of a pair.
std::string_view input_name(Input input, int value) {
  const std::optional<Quantity> q = input_quantity(input, value);
  if (!q) return "x";
  switch (*q) {
    case Quantity::PRESSURE: return "P";
    case Quantity::TEMPERATURE: return "T";
    case Quantity::DENSITY: return "D";
    case Quantity::ENERGY: return "H";
    case Quantity::ENTROPY: return "S";
    default: return "?";
  }
}

std::string count_words(int expected, std::size_t found) {
  return "expected " + std::to_string(expected) + (expected == 1 ? " value" : " values") + ", found " +
         std::to_string(found);
}

}  // namespace

// from_chars takes no leading "+", so one is dropped first. The whole field must be used up: "1.5"
// is read, "1.5x" and "1.5 " are not. The isfinite test is needed because from_chars accepts "inf"
// and "nan".
std::optional<double> read_number(std::string_view field) {
  if (!field.empty() && field.front() == '+') {
    field.remove_prefix(1);
    if (!field.empty() && field.front() == '-') return std::nullopt;  // "+-5"
  }
  double value = 0;
  const std::from_chars_result r = std::from_chars(field.data(), field.data() + field.size(), value);
  if (r.ec != std::errc() || r.ptr != field.data() + field.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

CalcRecords::CalcRecords(Input input, const StateColumns& columns, OutputFormat format, const Units& units)
    : input_(input), columns_(columns), format_(format), units_(units) {
  for (int v = 1; v <= input_value_count(input); ++v) {
    const std::optional<Quantity> q = input_quantity(input, v);
    input_headings_.push_back(heading(input_name(input, v), q ? units.name(*q) : "-"));
  }
}

void CalcRecords::header(std::string& out) const {
  RecordBuilder record(out, format_);
  for (const std::string& h : input_headings_) record.text(h);
  columns_.header(record);
  record.end();
}

bool CalcRecords::row(Fluid& fluid, const std::vector<std::string_view>& fields, std::string& out) const {
  RecordBuilder record(out, format_);
  const int count = input_value_count(input_);
  // The values as read, in their columns, whatever they hold.
  for (int v = 0; v < count; ++v) {
    if (static_cast<std::size_t>(v) < fields.size()) record.text(fields[static_cast<std::size_t>(v)]);
    else record.empty();
  }
  // Checked after the echo, so a row of the wrong length still shows what it held: three fields
  // for a pair of two give the first two and "expected 2 values, found 3".
  if (fields.size() != static_cast<std::size_t>(count)) return no_state(record, count_words(count, fields.size()));
  // A pair with one value leaves the second at 0, which is still passed on to try_state.
  double values[2] = {0, 0};
  for (int v = 0; v < count; ++v) {
    const std::optional<double> x = read_number(fields[static_cast<std::size_t>(v)]);
    if (!x) return no_state(record, "not a number: " + std::string(fields[static_cast<std::size_t>(v)]));
    values[v] = *x;
  }
  const StateResult result = fluid.try_state(input_, values[0], values[1]);
  if (const Rejection* why = std::get_if<Rejection>(&result)) {
    return no_state(record, rejection_words(*why, input_, values[0], values[1], units_));
  }
  columns_.state(record, std::get<State>(result));
  record.end();
  return true;
}

bool CalcRecords::no_state(RecordBuilder& record, std::string_view status) const {
  columns_.no_state(record, status);
  record.end();
  return false;
}

}  // namespace norvante::cli
