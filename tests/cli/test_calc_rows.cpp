// `norvante calc` over rows of input: a row that cannot be read or has no
// state gets its output row with the reason in the status column, and the
// rows after it are computed as if it were not there.  Comments, blank
// lines and a first row of names give no output; every other row gives
// one, in input order.  The exit status is 0 when every row was computed,
// 1 when some were not.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cli/calc_run.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::CalcOutput;
using testing_support::ProgramRun;
using testing_support::read_table;
using testing_support::Row;
using testing_support::run_program;
using testing_support::shortest_text;
using testing_support::SOLID_WORDS;

constexpr double STATE_TOLERANCE = 1e-8;  // relative; the density of a state from P, T

// Nitrogen's (P, T) states of tests/data/single_point_pt.tsv: a gas, a
// liquid, a supercritical state.
std::vector<Row> nitrogen_states() {
  std::vector<Row> rows;
  for (const Row& row : read_table("single_point_pt.tsv")) {
    if (row.fluid == "Nitrogen") rows.push_back(row);
  }
  if (rows.size() != 3) throw std::runtime_error("expected three nitrogen states in single_point_pt.tsv");
  return rows;
}

// What one input line gives: nothing, or an output row that echoes the
// typed values and has this status (its start and end where the middle is
// the program's own range) and, for a computed row, the reference density.
struct Expected {
  std::string P, T;  // the echoed cells
  std::string status_start;
  std::string status_end;
  std::optional<double> D;  // mol/dm3
};

struct Line {
  std::string text;  // as written, with its line end
  std::optional<Expected> out;
};

std::string P_of(const Row& r) { return shortest_text(r["P_MPa"]); }
std::string T_of(const Row& r) { return shortest_text(r["T_K"]); }

Expected computed(const Row& r) { return {P_of(r), T_of(r), "ok", "", r["D_mol_dm3"]}; }
Expected rejected(std::string P, std::string T, std::string status, std::string end = "") {
  return {std::move(P), std::move(T), std::move(status), std::move(end), std::nullopt};
}

// Every kind of line a file of states may hold, good rows between the bad
// ones.  Nitrogen's range: 63.151 K to 2000 K, up to 2200 MPa.
std::vector<Line> mixed_lines() {
  const std::vector<Row> s = nitrogen_states();
  const Row &gas = s[0], &liquid = s[1], &hot = s[2];
  const std::string T_range = "63.151 K to 2000 K";
  return {
      {"# nitrogen, P in MPa and T in K\n", std::nullopt},
      {"P,T\n", std::nullopt},  // the header
      {"\n", std::nullopt},
      {P_of(gas) + "," + T_of(gas) + "\n", computed(gas)},
      {"abc,3\n", rejected("abc", "3", "not a number: abc")},
      {"0.1\n", rejected("0.1", "", "expected 2 values, found 1")},
      {"   \n", std::nullopt},
      {"nan,300\n", rejected("nan", "300", "not a number: nan")},
      {"0.1,inf\n", rejected("0.1", "inf", "not a number: inf")},
      {P_of(liquid) + "," + T_of(liquid) + "\r\n", computed(liquid)},
      {"0.1,300,5\n", rejected("0.1", "300", "expected 2 values, found 3")},
      {"0.1,94.67abc\n", rejected("0.1", "94.67abc", "not a number: 94.67abc")},
      {"  # an indented comment\n", std::nullopt},
      {"0.1,10\n", rejected("0.1", "10", "temperature below the range " + T_range)},
      {"0.1,2500\n", rejected("0.1", "2500", "temperature above the range " + T_range)},
      {"3000,300\n", rejected("3000", "300", "pressure above the range ", " to 2200 MPa")},
      // Far beyond the melting line: at 1000 MPa nitrogen is solid well above 70 K.
      {"1000,70\n", rejected("1000", "70", SOLID_WORDS)},
      {"\t\n", std::nullopt},
      {P_of(hot) + "\t" + T_of(hot) + "\n", computed(hot)},
      {"  " + P_of(gas) + "    " + T_of(gas) + "  \n", computed(gas)},
      {"P,T\n", rejected("P", "T", "not a number: P")},  // not the first row: data
      {"+" + P_of(liquid) + "\t" + T_of(liquid) + "\r\n", {{"+" + P_of(liquid), T_of(liquid), "ok", "", liquid["D_mol_dm3"]}}},
      {"\r\n", std::nullopt},
      {P_of(hot) + " , " + T_of(hot) + "\n", computed(hot)},
  };
}

std::string text_of(const std::vector<Line>& lines) {
  std::string text;
  for (const Line& l : lines) text += l.text;
  return text;
}

// The output of `lines` against what each line should give, in order.
void expect_rows(const ProgramRun& run, const std::vector<Line>& lines) {
  EXPECT_EQ(run.err, "");
  const CalcOutput out(run, 2);
  std::size_t row = 0;
  for (const Line& line : lines) {
    if (!line.out) continue;
    const std::string where = "input line \"" + line.text + "\"";
    ASSERT_LT(row, out.size()) << "no output row for " << where;
    const Expected& e = *line.out;
    EXPECT_EQ(out.typed(row, 0), e.P) << where;
    EXPECT_EQ(out.typed(row, 1), e.T) << where;
    const std::string& status = out.status(row);
    if (e.status_end.empty()) {
      EXPECT_EQ(status, e.status_start) << where;
    } else {
      EXPECT_TRUE(status.rfind(e.status_start, 0) == 0 && status.size() > e.status_end.size() &&
                  status.compare(status.size() - e.status_end.size(), e.status_end.size(), e.status_end) == 0)
          << where << ": \"" << status << "\"";
    }
    if (e.D) {
      const double D = out.value(row, "D [mol/dm3]");
      EXPECT_LE(std::fabs(D - *e.D) / *e.D, STATE_TOLERANCE) << where << ": " << D << " vs " << *e.D;
    } else {
      // A row without a state has no values and no phase.
      EXPECT_EQ(out.text(row, "D [mol/dm3]"), "") << where;
      EXPECT_EQ(out.phase(row), "") << where;
    }
    ++row;
  }
  EXPECT_EQ(out.size(), row) << "output rows beyond the input's";
}

TEST(CalcRows, BadRowsAreReportedAndTheBatchGoesOn) {
  const std::vector<Line> lines = mixed_lines();
  const ProgramRun run = run_program({"calc", "nitrogen", "PT", "--units", "si"}, text_of(lines));
  EXPECT_EQ(run.status, 1);
  expect_rows(run, lines);
}

TEST(CalcRows, AnInputFileGivesWhatTheStandardInputGives) {
  const std::vector<Line> lines = mixed_lines();
  const ProgramRun piped = run_program({"calc", "nitrogen", "PT", "--units", "si"}, text_of(lines));
  const ProgramRun from_file =
      run_program({"calc", "nitrogen", "PT", "--units", "si", "--input", "states.csv"}, "", {{"states.csv", text_of(lines)}});
  EXPECT_EQ(from_file.status, 1);
  expect_rows(from_file, lines);
  EXPECT_EQ(from_file.out, piped.out);
}

TEST(CalcRows, AllRowsComputedIsExitStatusZero) {
  std::vector<Line> lines;
  for (const Line& l : mixed_lines()) {
    if (!l.out || l.out->D) lines.push_back(l);
  }
  const ProgramRun run = run_program({"calc", "nitrogen", "PT", "--units", "si"}, text_of(lines));
  EXPECT_EQ(run.status, 0);
  expect_rows(run, lines);
}

// Every number written reads back as itself in its shortest form, and an
// undefined value is an empty cell.
TEST(CalcRows, NumbersAreWrittenInTheirShortestExactForm) {
  const std::vector<Line> lines = mixed_lines();
  const ProgramRun run = run_program({"calc", "nitrogen", "PT", "--props", "all", "--saturation"}, text_of(lines));
  const testing_support::CsvTable table(run.out);
  ASSERT_FALSE(table.rows.empty());
  std::size_t numbers = 0;
  for (const testing_support::CsvRecord& record : table.rows) {
    ASSERT_EQ(record.size(), table.header.size());
    for (std::size_t c = 2; c < record.size(); ++c) {
      const std::optional<double> x = testing_support::cell_number(record[c]);
      if (!x) continue;
      ++numbers;
      EXPECT_EQ(record[c], shortest_text(*x)) << table.header[c];
    }
  }
  EXPECT_GT(numbers, 0u);
}

// The state of one saturated density is that phase's: a vapour's density
// gives the saturated vapour, with the given density.
// A vapour's density gives the saturated vapour, not its liquid partner.
TEST(CalcRows, TheSaturatedStateOfADensityIsThatPhase) {
  const std::vector<Row> table = read_table("shipped_satT.tsv");
  std::string input;
  std::vector<const Row*> rows;
  for (const Row& row : table) {
    if (row.fluid != "Nitrogen") continue;
    input += shortest_text(row["DL_mol_dm3"]) + "\n" + shortest_text(row["DV_mol_dm3"]) + "\n";
    rows.push_back(&row);
  }
  const ProgramRun run = run_program({"calc", "nitrogen", "DSAT", "--units", "si", "--props", "T,D"}, input);
  const CalcOutput out(run, 1);
  ASSERT_EQ(out.size(), 2 * rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (const std::size_t side : {0u, 1u}) {
      const std::size_t r = 2 * i + side;
      const std::string where = "line " + std::to_string(rows[i]->line) + (side == 0 ? " DL" : " DV");
      if (!out.ok(r)) continue;  // beyond the saturation line's densities
      EXPECT_EQ(out.phase(r), side == 0 ? "saturated liquid" : "saturated vapor") << where;
      EXPECT_EQ(out.text(r, "D [mol/dm3]"), out.typed(r, 0)) << where;
    }
  }
}

}  // namespace
}  // namespace norvante
