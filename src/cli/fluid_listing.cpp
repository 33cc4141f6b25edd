/*
 * Writes the listings of fluids as CSV or TSV text. Both are built from one list of Field entries,
 * each a heading with a function that writes the matching cell: fluids_text lays them out as
 * columns, with a row per shipped fluid, and info_text turns them into rows of "field" and "value"
 * for a single fluid, followed by its correlations and references. Numbers are written as
 * FluidInfo holds them, so headings and fluid must use the same Units.
 */
#include "cli/fluid_listing.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/state_columns.hpp"
#include "cli/status_words.hpp"

namespace norvante::cli {

namespace {

// Two names give "a; b", a single one stands alone and an empty list gives an empty text.
std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : "; ") + name;
  return text;
}

// The reference of the equation of state, when the file names it.
std::string equation_reference(const FluidInfo& info) {
  // The first entry with exactly this label wins; without one the cell is empty.
  for (const FluidReference& r : info.references) {
    if (r.what == "equation of state") return r.text;
  }
  return "";
}

// One field of a fluid: its heading and its value as text or a number.
struct Field {
  std::string heading;
  // Gets the FluidInfo at the time of the call, so that one list of fields serves any number of
  // fluids.
  std::function<void(RecordBuilder&, const FluidInfo&)> cell;
};

// The inner function keeps its own copy of `value`, since the Field outlives this call.
Field text_field(std::string heading, std::function<std::string(const FluidInfo&)> value) {
  return {std::move(heading), [value](RecordBuilder& r, const FluidInfo& i) { r.text(value(i)); }};
}

// `unit` goes only into the heading and the number is not converted, so the member must already be
// in that unit.
Field number_field(std::string name, std::string unit, double FluidInfo::*member) {
  return {heading(name, unit), [member](RecordBuilder& r, const FluidInfo& i) { r.number(i.*member); }};
}

// The order is part of the contract: info_text removes the last entry and inserts another by
// position. The molar mass is the one number scaled here, by 1000 to match its g/mol heading:
// 0.028 is shown as 28.
std::vector<Field> fields(const Units& u) {
  const std::string T = u.name(Quantity::TEMPERATURE), P = u.name(Quantity::PRESSURE), D = u.name(Quantity::DENSITY);
  return {
      text_field("name", [](const FluidInfo& i) { return i.name; }),
      text_field("file", [](const FluidInfo& i) { return std::filesystem::path(i.file).filename().string(); }),
      text_field("aliases", [](const FluidInfo& i) { return joined(i.aliases); }),
      text_field("formula", [](const FluidInfo& i) { return i.formula; }),
      {heading("M", "g/mol"), [](RecordBuilder& r, const FluidInfo& i) { r.number(i.molar_mass * 1000.0); }},
      number_field("Tc", T, &FluidInfo::critical_temperature),
      number_field("Pc", P, &FluidInfo::critical_pressure),
      number_field("Dc", D, &FluidInfo::critical_density),
      number_field("Ttrp", T, &FluidInfo::triple_temperature),
      number_field("Ptrp", P, &FluidInfo::triple_pressure),
      number_field("Tmin", T, &FluidInfo::min_temperature),
      number_field("Tmax", T, &FluidInfo::max_temperature),
      number_field("Pmax", P, &FluidInfo::max_pressure),
      number_field("Dmax", D, &FluidInfo::max_density),
      text_field("equation of state", equation_reference),
  };
}

// Anything other than the first two is called surface tension, so a new kind of correlation needs
// a case of its own.
std::string_view property_words(Variable v) {
  switch (v) {
    case Variable::VISCOSITY: return "viscosity";
    case Variable::THERMAL_CONDUCTIVITY: return "thermal conductivity";
    default: return "surface tension";
  }
}

// There is no default, so a compiler that checks switches over enums can point out a method
// without words; the final return covers values outside the enum.
std::string_view method_words(CorrelationMethod method) {
  switch (method) {
    case CorrelationMethod::BUILT_IN: return "built-in";
    case CorrelationMethod::REFERENCE_CORRELATION: return "reference correlation";
    case CorrelationMethod::CORRESPONDING_STATES: return "extended corresponding states (an estimate)";
  }
  return "";
}

// "90.368 K to 625 K, up to 70 MPa" in the Fluid's units.
std::string range_words(const std::optional<CorrelationLimits>& range, const Units& u) {
  if (!range) return "not stated (the equation of state's)";
  const std::string T = " " + u.name(Quantity::TEMPERATURE), P = " " + u.name(Quantity::PRESSURE);
  return message_number(range->min_temperature) + T + " to " + message_number(range->max_temperature) + T +
         ", up to " + message_number(range->max_pressure) + P;
}

// The rows of one correlation: "viscosity" and its summary, then its
// method, publication, uncertainty and range.
void correlation_rows(RecordBuilder& record, const PropertyCorrelation& c, const Units& units) {
  // The property's words begin each label, which keeps the rows of several correlations apart, as
  // in "viscosity method" and "thermal conductivity method".
  const std::string what(property_words(c.property));
  const std::pair<std::string, std::string> rows[] = {
      {what, c.summary},
      {what + " method", std::string(method_words(c.method))},
      {what + " publication", c.publication},
      {what + " uncertainty", c.uncertainty},
      {what + " range", range_words(c.range, units)},
  };
  for (const auto& [field, value] : rows) {
    record.text(field);
    record.text(value);
    record.end();
  }
}

}  // namespace

std::string fluids_text(const Units& units, OutputFormat format) {
  const std::vector<Field> columns = fields(units);
  std::string text;
  RecordBuilder record(text, format);
  for (const Field& f : columns) record.text(f.heading);
  record.end();
  for (const std::string& name : Fluid::shipped()) {
    // Loaded with the same units as the headings. An exception from one fluid ends the whole
    // listing, as nothing here catches it.
    const FluidInfo info = Fluid::load(name, units).info();
    for (const Field& f : columns) f.cell(record, info);
    record.end();
  }
  return text;
}

std::string info_text(const Fluid& fluid, OutputFormat format) {
  const FluidInfo info = fluid.info();
  std::string text;
  RecordBuilder record(text, format);
  record.text("field");
  record.text("value");
  record.end();
  std::vector<Field> rows = fields(fluid.units());
  rows.pop_back();  // the references follow, each in a row of its own
  // Entries 0 to 4 are name, file, aliases, formula and M, so position 5 puts R right after M and
  // before Tc. A field added ahead of these shifts the place.
  rows.insert(rows.begin() + 5, number_field("R", "J/mol-K", &FluidInfo::gas_constant));
  for (const Field& f : rows) {
    record.text(f.heading);
    f.cell(record, info);
    record.end();
  }
  record.text("has melting line");
  record.text(info.has_melting_line ? "yes" : "no");
  record.end();
  record.text("has viscosity and thermal conductivity");
  record.text(info.has_transport ? "yes" : "no");
  record.end();
  for (const PropertyCorrelation& c : info.correlations) correlation_rows(record, c, fluid.units());
  // Lists every reference with its label, including the equation of state's, whose own field was
  // removed above to avoid showing it twice.
  for (const FluidReference& r : info.references) {
    record.text(r.what);
    record.text(r.text);
    record.end();
  }
  return text;
}

}  // namespace norvante::cli
