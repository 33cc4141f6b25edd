#pragma once
// The cells of a state in the CSV and TSV layout shared by the command
// line and the interactive program's CSV file: the properties shown, each
// headed by its name and unit, then phase, quality and status.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "norvante/state.hpp"
#include "output/csv_cells.hpp"

namespace norvante {

inline constexpr std::string_view STATUS_OK = "ok";
// What follows "ok" when some shown values lie outside the range of their
// correlation.
inline constexpr std::string_view OUTSIDE_RANGE_NOTE = "; outside correlation range: ";

// The column name of a variable: T, P, D, V, U, H, S, Cv, Cp, W, Z, A, G,
// B, C, phi, dPdT, dPdD, d2PdD2, eta, lambda, sigma, JT, k, kT, Beta,
// BetaS, BulkModS, Kappa, BulkModT, DeCnst.
std::string_view column_name(Variable variable);

// The heading of a quantity's column: "P [MPa]", "Z [-]".
std::string heading(std::string_view name, std::string_view unit);

// The status of a row with a state: "ok", or, when some of the shown
// properties were computed outside the range of their correlation, "ok;
// outside correlation range: " and those properties in words joined by
// " and " ("viscosity and thermal conductivity"), in the order given.
std::string state_status(const std::vector<Variable>& outside_range);

// The phase in words: "liquid", "vapor", "supercritical", "two-phase",
// "saturated liquid", "saturated vapor", or "melting line" for a row on
// the melting line.
std::string phase_words(Phase phase, bool saturated, bool melting_line);

// A value's cell: the number, or empty where the value is not defined.
void value_cell(RecordBuilder& record, const std::optional<double>& value);

// The headings of the properties, then "phase", "quality", "status".
void state_headings(RecordBuilder& record, const std::vector<std::string>& property_headings);

// The cells of one state: its values (empty where a value is not
// defined), the phase words, the quality (empty off the two-phase
// region) and the status.
void state_cells(RecordBuilder& record, const std::vector<std::optional<double>>& values, std::string_view phase,
                 const std::optional<double>& quality, std::string_view status);

}  // namespace norvante
