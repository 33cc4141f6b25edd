// The transport columns of `norvante calc` and the correlations of
// `norvante info`: inside the two-phase dome the cells are empty; a value
// outside the range of its correlation is given with a note in the status
// column; `info` lists each property's correlation.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/calc_run.hpp"

namespace norvante {
namespace {

using testing_support::CalcOutput;
using testing_support::CsvTable;
using testing_support::ProgramRun;
using testing_support::run_program;

constexpr const char* TRANSPORT_PROPS = "eta,lambda,sigma";
const std::vector<std::string> TRANSPORT_COLUMNS = {"eta [Pa-s]", "lambda [mW/m-K]", "sigma [dyne/cm]"};
constexpr const char* NOTE = "ok; outside correlation range: ";

// `norvante info FLUID` as field -> value.
std::map<std::string, std::string> info_of(const std::string& fluid) {
  const ProgramRun run = run_program({"info", fluid});
  EXPECT_EQ(run.status, 0) << run.err;
  std::map<std::string, std::string> fields;
  const CsvTable table(run.out);
  for (const auto& row : table.rows)
    if (row.size() == 2) fields[row[0]] = row[1];
  return fields;
}

// Inside the dome (a quality between 0 and 1, a P, H pair inside, a
// saturation temperature) the three transport cells are empty and the row
// is ok; the saturated liquid (quality 0) has all three, the saturated
// vapour (quality 1) its viscosity and conductivity.
TEST(CalcTransport, InsideTheDomeTheCellsAreEmpty) {
  struct Case {
    std::vector<std::string> arguments;
    bool eta, lambda, sigma;
  };
  const Case cases[] = {
      {{"calc", "nitrogen", "TX", "100", "0.5"}, false, false, false},
      {{"calc", "nitrogen", "PH", "0.7782749821581254", "200"}, false, false, false},
      {{"calc", "nitrogen", "TSAT", "100"}, false, false, false},
      {{"calc", "methane", "TX", "140", "0.3"}, false, false, false},
      {{"calc", "nitrogen", "TX", "100", "0"}, true, true, true},
      {{"calc", "nitrogen", "TX", "100", "1"}, true, true, false},
      {{"calc", "methane", "TX", "140", "0"}, true, true, true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--props", TRANSPORT_PROPS});
    SCOPED_TRACE(c.arguments[1] + " " + c.arguments[2] + " " + c.arguments[3] + " " + c.arguments.back());
    const ProgramRun run = run_program(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const CalcOutput out(run, c.arguments[2] == "TSAT" ? 1 : 2);
    ASSERT_EQ(out.size(), 1u);
    const bool want[] = {c.eta, c.lambda, c.sigma};
    for (std::size_t i = 0; i < TRANSPORT_COLUMNS.size(); ++i) {
      const std::optional<double> x = out.number(0, TRANSPORT_COLUMNS[i]);
      EXPECT_EQ(x.has_value(), want[i]) << TRANSPORT_COLUMNS[i] << ": \"" << out.text(0, TRANSPORT_COLUMNS[i]) << "\"";
      if (x) {
        EXPECT_GT(*x, 0.0) << TRANSPORT_COLUMNS[i];
      } else {
        EXPECT_EQ(out.text(0, TRANSPORT_COLUMNS[i]), "") << TRANSPORT_COLUMNS[i];
      }
    }
    EXPECT_EQ(out.status(0), "ok");
  }
}

// A correlation's range as `info` writes it: "90 K to 625 K, up to 70 MPa".
struct Range {
  double T_min, T_max, P_max;  // K, K, MPa
};
std::optional<Range> range_of(const std::string& words) {
  Range r{};
  if (std::sscanf(words.c_str(), "%lf K to %lf K, up to %lf MPa", &r.T_min, &r.T_max, &r.P_max) != 3) return std::nullopt;
  return r;
}

// Where the correlation of viscosity or conductivity states a range, a
// state above its temperatures has the value with the note naming the
// property, and a state inside it is plain "ok".  Where none is stated
// (the built-in correlation of nitrogen) the corners of the equation's
// range are plain "ok" too.
TEST(CalcTransport, OutsideTheCorrelationsRangeTheStatusSaysSo) {
  for (const char* fluid : {"Nitrogen", "Methane", "Ethane", "Hydrogen", "Helium", "Krypton", "CO"}) {
    SCOPED_TRACE(fluid);
    std::map<std::string, std::string> info = info_of(fluid);
    const double T_max_eos = std::stod(info["Tmax [K]"]);
    const std::string corners[] = {info["Tmax [K]"], std::to_string(1.02 * std::stod(info["Tmin [K]"]))};
    for (const std::string property : {"viscosity", "thermal conductivity"}) {
      if (!info.count(property)) continue;
      const std::optional<Range> range = range_of(info[property + " range"]);
      const std::string prop = property == "viscosity" ? "eta" : "lambda";
      if (!range) {
        EXPECT_EQ(info[property + " range"], "not stated (the equation of state's)");
        for (const std::string& T : corners) {
          const ProgramRun run = run_program({"calc", fluid, "PT", "0.01", T, "--props", prop});
          EXPECT_EQ(CalcOutput(run, 2).status(0), "ok") << property << " at " << T << " K";
        }
        continue;
      }
      if (range->T_max * 1.01 > T_max_eos) continue;  // no state of the equation above it
      const std::string above = std::to_string(range->T_max * 1.01);
      const std::string middle = std::to_string(0.5 * (range->T_min + range->T_max));
      const ProgramRun out_run = run_program({"calc", fluid, "PT", "0.1", above, "--props", prop});
      const CalcOutput out(out_run, 2);
      EXPECT_TRUE(out.number(0, out.header().at(2)).has_value()) << "the value is still given";
      EXPECT_EQ(out.status(0), NOTE + property);
      EXPECT_EQ(out_run.status, 0);
      const ProgramRun in_run = run_program({"calc", fluid, "PT", "0.1", middle, "--props", prop});
      EXPECT_EQ(CalcOutput(in_run, 2).status(0), "ok") << property << " at " << middle << " K";
    }
  }
}

// `info` names each correlation: its summary, method, publication,
// uncertainty and range.
TEST(InfoTransport, EachCorrelationHasItsRows) {
  std::map<std::string, std::string> n2 = info_of("nitrogen");
  for (const std::string property : {"viscosity", "thermal conductivity", "surface tension"}) {
    SCOPED_TRACE(property);
    EXPECT_EQ(n2[property], "the program's built-in correlation");
    EXPECT_EQ(n2[property + " method"], "built-in");
    EXPECT_FALSE(n2[property + " publication"].empty());
    EXPECT_EQ(n2[property + " uncertainty"], "not stated");
    EXPECT_EQ(n2[property + " range"], "not stated (the equation of state's)");
  }
  EXPECT_EQ(n2["has viscosity and thermal conductivity"], "yes");
  for (const char* fluid : {"methane", "xenon", "parahydrogen"}) {
    SCOPED_TRACE(fluid);
    std::map<std::string, std::string> info = info_of(fluid);
    EXPECT_EQ(info["surface tension"], "Mulero, Cachadina and Parra (2012)");
    EXPECT_EQ(info["surface tension method"], "reference correlation");
    EXPECT_NE(info["surface tension publication"].find("J. Phys. Chem. Ref. Data 41, 043105 (2012)"), std::string::npos);
  }
}

}  // namespace
}  // namespace norvante
