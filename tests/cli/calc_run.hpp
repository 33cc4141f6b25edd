#pragma once
// `norvante calc` run as a user runs it: the built program with its
// arguments, rows of values on its standard input, its CSV output read
// back by column name.

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/csv_table.hpp"
#include "support/program_run.hpp"

namespace norvante::testing_support {

// The eight compared properties, in the order of --props, and their
// column names in SI molar units.
inline constexpr const char* COMPARED_PROPS = "T,D,P,H,S,Cv,Cp,W";
inline const std::vector<std::string> SI_COLUMNS = {"T [K]",       "D [mol/dm3]", "P [MPa]",     "H [J/mol]",
                                                    "S [J/mol-K]", "Cv [J/mol-K]", "Cp [J/mol-K]", "W [m/s]"};

// The fixed words of the output.
inline constexpr const char* STATUS_OK = "ok";
inline constexpr const char* SOLID_WORDS = "solid: the state lies beyond the melting line";
inline constexpr const char* NO_STATE_WORDS = "no state of the fluid in its range has these values";
inline constexpr const char* NO_QUALITY_WORDS = "no quality for this fluid: its bubble and dew states differ";

// The command line's arguments after `norvante`, split as a shell would.
inline ProgramRun run_program(const std::vector<std::string>& arguments, const std::string& input = "",
                              std::vector<FolderFile> files = {}) {
  RunOptions options;
  options.arguments = arguments;
  options.files = std::move(files);
  return run_norvante(input, options);
}

// The output of one calc run over rows of input: the values typed in the
// first `inputs` columns, then the state's columns.
class CalcOutput {
 public:
  CalcOutput(const ProgramRun& run, std::size_t inputs) : table_(run.out), inputs_(inputs) {}

  std::size_t size() const { return table_.rows.size(); }
  const CsvRecord& header() const { return table_.header; }
  const CsvRecord& record(std::size_t row) const { return table_.rows.at(row); }

  // A cell of the state's columns (after the typed values).
  const std::string& text(std::size_t row, const std::string& column) const {
    return record(row).at(table_.column(column, inputs_));
  }
  // The typed value `which` (0 or 1) of a row, as echoed.
  const std::string& typed(std::size_t row, std::size_t which) const { return record(row).at(which); }
  std::optional<double> number(std::size_t row, const std::string& column) const {
    return cell_number(text(row, column));
  }
  // The number of a cell that must hold one (NaN when it does not, which
  // fails every comparison).
  double value(std::size_t row, const std::string& column) const {
    const std::optional<double> x = number(row, column);
    EXPECT_TRUE(x) << "row " << row + 1 << " column " << column << " holds \"" << text(row, column) << "\"";
    return x ? *x : std::numeric_limits<double>::quiet_NaN();
  }
  const std::string& status(std::size_t row) const { return text(row, "status"); }
  const std::string& phase(std::size_t row) const { return text(row, "phase"); }
  bool ok(std::size_t row) const { return status(row) == STATUS_OK; }

 private:
  CsvTable table_;
  std::size_t inputs_;
};

}  // namespace norvante::testing_support
