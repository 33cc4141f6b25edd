// The CSV file of the output menu, through the built program: the file a
// table writes, read back with a CSV reader, is the command line's CSV of
// the same table (the same heading with units, the same phase, quality
// and status cells, the same numbers to the last digits); an existing file
// is continued under its heading, and a change of units starts a new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/csv_table.hpp"
#include "support/program_run.hpp"

namespace norvante {
namespace {

using testing_support::CsvRecord;
using testing_support::parse_csv;
using testing_support::run_norvante;

constexpr const char* CSV_NAME = "rows.csv";

// The default display: P, T, D, H, S, Cv, W.
constexpr const char* SHOWN = "P,T,D,H,S,Cv,W";

struct CsvCase {
  const char* name;
  const char* units_key;  // units menu key; "" keeps SI molar
  const char* units_option;
  const char* path_key;  // the tables menu's key of the path
  const char* path;      // the command line's name of the path
  const char* fixed;
  const char* from;
  const char* to;
  const char* step;
  std::vector<std::string> phases;  // phase words the table must show
};

const std::vector<CsvCase> CASES = {
    {"isentrope_from_the_dome_to_the_melting_line", "", "si", "5", "isentrope", "70", "64", "300", "10",
     {"two-phase", "saturated liquid", "melting line"}},
    {"isobar_in_psia_and_F_from_the_solid_across_the_saturation_line", "3", "engineering", "1", "isobar", "14.7",
     "-350", "100", "25", {"melting line", "liquid", "saturated liquid", "saturated vapor", "vapor", "supercritical"}},
};

// Options, Output, CSV file: `name`.
std::string choose_csv(const std::string& name) { return "2\n2\nC\n" + name + "\n"; }

// Options, Units, the system of `key`.
std::string choose_units(const std::string& key) { return key.empty() ? "" : "2\n3\n" + key + "\n"; }

// Calc, Tables, the case's table, back to the main menu.
std::string table_of(const CsvCase& c) {
  return std::string("1\n2\n") + c.path_key + "\n" + c.fixed + "\n" + c.from + " " + c.to + " " + c.step + "\n0\n0\n";
}

// Starts the program (no configuration, the fluid Nitrogen) ...
const std::string START = "\n\nNitrogen\n";
// ... and ends it.
const std::string END = "5\n";

std::vector<CsvRecord> command_line_table(const CsvCase& c) {
  testing_support::RunOptions options;
  options.arguments = {"table", "Nitrogen", c.path, c.fixed, c.from, c.to, c.step, "--props", SHOWN,
                       "--units", c.units_option};
  const auto run = run_norvante("", options);
  EXPECT_EQ(run.status, 0) << run.err;
  return parse_csv(run.out);
}

bool is_number(const std::string& cell) {
  if (cell.empty()) return false;
  char* end = nullptr;
  std::strtod(cell.c_str(), &end);
  return *end == '\0';
}

// The two records agree cell by cell: text and empty cells exactly,
// numbers to the rounding of their conversions to the user's units.
void expect_same_record(const CsvRecord& got, const CsvRecord& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t k = 0; k < got.size(); ++k) {
    if (is_number(got[k]) && is_number(expected[k])) {
      const double a = std::stod(got[k]), b = std::stod(expected[k]);
      EXPECT_LE(std::fabs(a - b), 1e-12 * std::max({std::fabs(a), std::fabs(b), 1.0})) << "cell " << k;
    } else {
      EXPECT_EQ(got[k], expected[k]) << "cell " << k;
    }
  }
}

class CsvFileOfATable : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvFileOfATable, IsTheCommandLinesTable) {
  const CsvCase& c = GetParam();
  const auto run = run_norvante(START + choose_units(c.units_key) + choose_csv(CSV_NAME) + table_of(c) + END);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.folder.count(CSV_NAME), 1u) << run.out;
  const std::vector<CsvRecord> file = parse_csv(run.folder.at(CSV_NAME));
  const std::vector<CsvRecord> expected = command_line_table(c);

  ASSERT_EQ(file.size(), expected.size()) << run.folder.at(CSV_NAME);
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file[0], expected[0]) << "the heading";
  for (std::size_t i = 1; i < file.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    expect_same_record(file[i], expected[i]);
  }

  // What the case is for: its phases; a two-phase row has its quality and
  // no Cv and W; no other row has a quality.
  const std::size_t phase = 7, quality = 8;
  for (const std::string& words : c.phases) {
    EXPECT_TRUE(std::any_of(file.begin() + 1, file.end(), [&](const CsvRecord& r) { return r.at(phase) == words; }))
        << words;
  }
  for (std::size_t i = 1; i < file.size(); ++i) {
    const CsvRecord& r = file[i];
    const bool two_phase = r.at(phase) == "two-phase";
    EXPECT_EQ(is_number(r.at(quality)), two_phase) << "row " << i;
    EXPECT_EQ(r.at(5).empty(), two_phase) << "row " << i;
    EXPECT_EQ(r.at(6).empty(), two_phase) << "row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, CsvFileOfATable, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

// The records that are headings.
std::vector<std::size_t> heading_rows(const std::vector<CsvRecord>& records) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].size() >= 3 && records[i][records[i].size() - 3] == "phase") at.push_back(i);
  return at;
}

TEST(CsvFile, ExistingFileContinuesUnderItsHeadingAndNewUnitsStartANewHeading) {
  const CsvCase &si = CASES[0], &engineering = CASES[1];
  const auto first = run_norvante(START + choose_csv(CSV_NAME) + table_of(si) + END);
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string written = first.folder.at(CSV_NAME);
  const std::size_t rows = parse_csv(written).size() - 1;

  const std::size_t engineering_rows = command_line_table(engineering).size() - 1;

  // The same table into the same file, then a table in engineering units.
  testing_support::RunOptions options;
  options.files = {{CSV_NAME, written}};
  const auto again = run_norvante(START + choose_csv(CSV_NAME) + table_of(si) + choose_units(engineering.units_key) +
                                      table_of(engineering) + END,
                                  options);
  ASSERT_EQ(again.status, 0) << again.err;
  const std::string text = again.folder.at(CSV_NAME);
  ASSERT_EQ(text.substr(0, written.size()), written) << "the earlier rows are kept";
  const std::vector<CsvRecord> records = parse_csv(text);
  ASSERT_EQ(records.size(), 1 + 2 * rows + 1 + engineering_rows);
  EXPECT_EQ(heading_rows(records), (std::vector<std::size_t>{0, 1 + 2 * rows}));
  EXPECT_EQ(records[1 + rows], records[1]) << "the second run's first row follows the first run's rows";
  EXPECT_EQ(records[1 + 2 * rows].at(0), "P [psia]");
}

TEST(CsvFile, AnotherDestinationEndsTheRows) {
  // CSV file, one table; then display only, the table again.
  const CsvCase& si = CASES[0];
  const auto run = run_norvante(START + choose_csv(CSV_NAME) + table_of(si) + "2\n2\n1\n" + table_of(si) + END);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<CsvRecord> records = parse_csv(run.folder.at(CSV_NAME));
  const std::vector<CsvRecord> expected = command_line_table(si);
  EXPECT_EQ(records.size(), expected.size());
}

// The status screen's destination line while the CSV file is open, and
// once another destination ends it.  The saved configuration keeps "nul"
// for the output unit's record: the CSV file is not a destination a
// configuration reopens.
TEST(CsvFile, StatusScreenNamesTheFileWhileItIsTheDestination) {
  const std::string label = "OUTPUT DEVICE:  ";
  const std::string status = "3\n\n";  // main menu, Status, the wait
  const auto run = run_norvante(START + choose_csv(CSV_NAME) + status + "4\nc.sav\n" + "2\n2\n1\n" + status + END);
  ASSERT_EQ(run.status, 0) << run.err;

  // What each status screen shows after the label, trailing blanks cut.
  std::vector<std::string> shown;
  for (std::size_t at = run.out.find(label); at != std::string::npos; at = run.out.find(label, at + 1)) {
    const std::size_t from = at + label.size();
    std::string device = run.out.substr(from, run.out.find('\n', from) - from);
    while (!device.empty() && (device.back() == ' ' || device.back() == '\r')) device.pop_back();
    shown.push_back(device);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{std::string(CSV_NAME) + " (CSV file)", "nul"})) << run.out;

  ASSERT_EQ(run.folder.count("c.sav"), 1u) << run.out;
  const std::string saved = run.folder.at("c.sav");
  EXPECT_NE(saved.find("#    Output file (NUL-screen, PRN-printer)\nnul\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.find(CSV_NAME), std::string::npos) << saved;
}

}  // namespace
}  // namespace norvante
