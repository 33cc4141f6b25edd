// Table generators on shipped fluids, run from the tables menu with the
// output to a file and each table read back row by row:
//
//  - saturated rows equal the values of an independent implementation of
//    the same equations (tests/data/shipped_satT.tsv, shipped_satP.tsv);
//  - regular rows lie on the path: the pressure recomputed from the row's
//    printed T and D agrees with the row's pressure within what the
//    rounding of the printed T and D allows (the row's own dP/dT and dP/dD
//    give that allowance), and a printed density, enthalpy or entropy
//    equals the fixed value to its printed digits;
//  - the running variable steps by the increment and ends on the end value;
//  - no regular row falls inside the two-phase interval, and every row lies
//    in the range of validity (solid rows on the melting line);
//  - the edge cases of the paths: the melting-line start and end, the
//    density limit, the dome of an isochore and an isentrope, the
//    saturation lines on temperature and multiplied pressure steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "eos/properties.hpp"
#include "phase/ancillary.hpp"
#include "tables/table_generators.hpp"
#include "tables/tables_session.hpp"

namespace norvante {
namespace {

using testing_support::COL_D;
using testing_support::COL_DPDD;
using testing_support::COL_DPDT;
using testing_support::COL_H;
using testing_support::COL_P;
using testing_support::COL_S;
using testing_support::COL_T;
using testing_support::Column;
using testing_support::number;
using testing_support::read_rows;
using testing_support::Row;
using testing_support::TableRow;
using testing_support::TablesSession;
using testing_support::shown;

const std::string LIQUID = " Liquid";
const std::string VAPOR = " Vapor";
const std::string SOLID = " Solid";

// The printed field agrees with x to its printed digits, allowing `rel` of
// x for the difference between two implementations of the equation.
::testing::AssertionResult printed(const TableRow& r, Column c, double x, double rel = 0) {
  const auto& f = r.field(c);
  const double allowed = f.half_unit * (1 + 1e-9) + rel * std::fabs(x);
  if (std::fabs(f.value - x) <= allowed) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "column " << c << " prints " << number(f.value) << ", expected "
                                       << number(x) << " (allowed " << allowed << ") in [" << r.text << "]";
}

// The pressure of the equation at the row's printed T and D agrees with
// its printed pressure, within the change that the rounding of T and D
// can make (|dP/dT| dT + |dP/dD| dD, from the row's own derivatives).
::testing::AssertionResult on_isobar(FluidStore& fs, const TableRow& r) {
  const double P = PFNDA(fs, r[COL_T], r[COL_D]);
  const double allowed = std::fabs(r[COL_DPDT]) * r.field(COL_T).half_unit * 1.01 +
                         std::fabs(r[COL_DPDD]) * r.field(COL_D).half_unit * 1.01 + r.field(COL_P).half_unit +
                         1e-9 * std::fabs(P);
  if (std::fabs(P - r[COL_P]) <= allowed) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "P(T, D) = " << number(P) << " off the printed " << r[COL_P]
                                       << " by more than " << allowed << " in [" << r.text << "]";
}

// Inside the range of validity, and not beyond the melting line.
::testing::AssertionResult in_range(FluidStore& fs, const TableRow& r) {
  const Component& c = fs.comp();
  const double T = r[COL_T], P = r[COL_P], D = r[COL_D];
  const double dT = r.field(COL_T).half_unit, dP = r.field(COL_P).half_unit, dD = r.field(COL_D).half_unit;
  if (T < c.TMIN - dT || T > c.TMAX + dT || P > c.PMAX + dP || (!std::isnan(D) && D > c.DMAX + dD))
    return ::testing::AssertionFailure() << "outside the range: [" << r.text << "]";
  if (c.IMELT != 0 && !fs.IDEAL) {  // the ideal gas does not freeze
    double PM = 0;
    P2PEQ(fs, 3, T + dT, PM);
    // Where a melting correlation gives no pressure (deuterium's, below
    // its published range from 19.72 K), the melting pressure is held at
    // the triple point's and says nothing about the state.
    const bool held = PM <= c.PLTMIN * (1 + 1e-9);
    if (!held && P > PM * (1 + 1e-6) + dP)
      return ::testing::AssertionFailure() << "beyond the melting line: [" << r.text << "]";
  }
  return ::testing::AssertionSuccess();
}

// Slope of the melting pressure at T.
double melting_slope(FluidStore& fs, double T) {
  double up = 0, down = 0;
  P2PEQ(fs, 3, T * (1 + 1e-6), up);
  P2PEQ(fs, 3, T * (1 - 1e-6), down);
  return (up - down) / (2e-6 * T);
}

// One table: the answers after the menu key, run in a session of its own.
struct Table {
  std::vector<TableRow> rows;
  std::vector<std::string> others;  // lines of the file that are no result rows
};

// The rows this run added to the session's file.
Table run_table(TablesSession& session, const std::vector<std::string>& lines) {
  std::vector<std::string> before_others;
  const std::size_t before = session.rows(&before_others).size();
  std::vector<std::string> all = lines;
  all.push_back("0");
  Table t;
  if (!session.run(all)) return t;
  t.rows = session.rows(&t.others);
  t.rows.erase(t.rows.begin(), t.rows.begin() + static_cast<std::ptrdiff_t>(before));
  t.others.erase(t.others.begin(), t.others.begin() + static_cast<std::ptrdiff_t>(before_others.size()));
  return t;
}

// The regular rows between the first and the last lie on the grid
// start + k inc, neighbours one step apart unless a saturated row lies
// between them, and the last row is the end value.
void expect_grid(const std::vector<TableRow>& rows, Column c, double start, double inc, double end) {
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(printed(rows.back(), c, end)) << "the end value is the last row";
  for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
    if (!rows[i].regular()) continue;
    const double x = rows[i][c];
    const double k = std::round((x - start) / inc);
    EXPECT_TRUE(printed(rows[i], c, start + k * inc)) << "off the grid";
    if (i > 1 && rows[i - 1].regular()) {
      const double step = x - rows[i - 1][c];
      const double allowed = rows[i].field(c).half_unit + rows[i - 1].field(c).half_unit + 1e-9 * std::fabs(x);
      EXPECT_NEAR(step, inc, allowed) << "a step of the increment: [" << rows[i].text << "]";
    }
  }
}

// ------------------------------------------------------------ saturated rows

TEST(TableSaturatedRows, SaturationLinesMatchTheReferenceStates) {
  for (const Row& ref : read_rows("shipped_satT.tsv")) {
    const double T = ref["T_K"];
    SCOPED_TRACE(ref.fluid + " T=" + number(T));
    TablesSession session(ref.fluid);
    const Table t = run_table(session, {"6", number(T) + " " + number(T) + " 1"});
    EXPECT_TRUE(t.others.empty()) << t.others.front();
    ASSERT_EQ(t.rows.size(), 2u);
    const TableRow& L = t.rows[0];
    const TableRow& V = t.rows[1];
    EXPECT_EQ(L.label, LIQUID);
    EXPECT_EQ(V.label, VAPOR);
    EXPECT_TRUE(printed(L, COL_P, ref["Pbubble_MPa"], 1e-6));
    EXPECT_TRUE(printed(V, COL_P, ref["Pdew_MPa"], 1e-6));
    EXPECT_TRUE(printed(L, COL_D, ref["DL_mol_dm3"], 1e-6));
    EXPECT_TRUE(printed(V, COL_D, ref["DV_mol_dm3"], 1e-6));
    EXPECT_TRUE(printed(L, COL_H, ref["HL"], 1e-7));
    EXPECT_TRUE(printed(V, COL_H, ref["HV"], 1e-7));
    EXPECT_TRUE(printed(L, COL_S, ref["SL"], 1e-7));
    EXPECT_TRUE(printed(V, COL_S, ref["SV"], 1e-7));
  }
}

TEST(TableSaturatedRows, PressureStepsMatchTheReferenceStates) {
  for (const Row& ref : read_rows("shipped_satP.tsv")) {
    const double P = ref["P_MPa"];
    SCOPED_TRACE(ref.fluid + " P=" + number(P));
    TablesSession session(ref.fluid);
    const Table t = run_table(session, {"7", number(P) + " " + number(P) + " 1"});
    EXPECT_TRUE(t.others.empty()) << t.others.front();
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_TRUE(printed(t.rows[0], COL_T, ref["Tbubble_K"], 1e-6));
    EXPECT_TRUE(printed(t.rows[1], COL_T, ref["Tdew_K"], 1e-6));
    EXPECT_TRUE(printed(t.rows[0], COL_D, ref["DL_mol_dm3"], 1e-6));
    EXPECT_TRUE(printed(t.rows[1], COL_D, ref["DV_mol_dm3"], 1e-6));
  }
}

// An isobar through a reference saturation pressure: the saturated rows at
// the bubble and dew temperatures between regular rows, none between them.
TEST(TableSaturatedRows, IsobarCrossesAtTheReferenceTemperatures) {
  for (const Row& ref : read_rows("shipped_satP.tsv")) {
    const double P = ref["P_MPa"], TL = ref["Tbubble_K"], TV = ref["Tdew_K"];
    SCOPED_TRACE(ref.fluid + " P=" + number(P));
    TablesSession session(ref.fluid);
    const double start = std::floor(TL) - 3, end = std::ceil(TV) + 3, inc = 0.5;
    const Table t = run_table(session, {"1", number(P), number(start) + " " + number(end) + " " + number(inc)});
    EXPECT_TRUE(t.others.empty()) << t.others.front();
    FluidStore& fs = session.app().store;
    int liquid = -1, vapour = -1;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
      const TableRow& r = t.rows[i];
      if (r.label == LIQUID) liquid = static_cast<int>(i);
      if (r.label == VAPOR) vapour = static_cast<int>(i);
      EXPECT_TRUE(in_range(fs, r));
      if (!r.regular()) continue;
      EXPECT_TRUE(on_isobar(fs, r));
      EXPECT_FALSE(r[COL_T] > TL + 1e-6 && r[COL_T] < TV - 1e-6) << "inside the two-phase interval: " << r.text;
    }
    ASSERT_GE(liquid, 1);
    ASSERT_EQ(vapour, liquid + 1);
    EXPECT_TRUE(printed(t.rows[liquid], COL_T, TL, 1e-6));
    EXPECT_TRUE(printed(t.rows[vapour], COL_T, TV, 1e-6));
    EXPECT_TRUE(printed(t.rows[liquid], COL_D, ref["DL_mol_dm3"], 1e-6));
    EXPECT_TRUE(printed(t.rows[vapour], COL_D, ref["DV_mol_dm3"], 1e-6));
    EXPECT_TRUE(printed(t.rows[liquid], COL_H, ref["HL"], 1e-7));
    EXPECT_TRUE(printed(t.rows[vapour], COL_H, ref["HV"], 1e-7));
    expect_grid(t.rows, COL_T, start, inc, end);
  }
}

// An isotherm through a reference saturation temperature: the vapour at the
// dew pressure, then the liquid at the bubble pressure.
TEST(TableSaturatedRows, IsothermCrossesAtTheReferencePressures) {
  for (const Row& ref : read_rows("shipped_satT.tsv")) {
    const double T = ref["T_K"], PV = ref["Pdew_MPa"], PL = ref["Pbubble_MPa"];
    TablesSession session(ref.fluid);
    const Component& c = session.comp();
    if (T < c.TMIN || T > c.TMAX) continue;
    // The isotherm ends on the melting line; where the melting correlation
    // lies below the vapour pressure (deuterium just above its triple
    // point), it ends before the crossing.
    double PM = 0;
    P2PEQ(session.app().store, 3, T, PM);
    if (PM < PL) continue;
    SCOPED_TRACE(ref.fluid + " T=" + number(T));
    const double start = 0.25 * PV, end = std::min(4.0 * PL, c.PMAX), inc = (end - start) / 16;
    const Table t = run_table(session, {"2", number(T), number(start) + " " + number(end) + " " + number(inc)});
    EXPECT_TRUE(t.others.empty()) << t.others.front();
    FluidStore& fs = session.app().store;
    std::size_t vapour = t.rows.size();
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
      const TableRow& r = t.rows[i];
      if (r.label == VAPOR) vapour = i;
      EXPECT_TRUE(in_range(fs, r));
      if (!r.regular()) continue;
      EXPECT_TRUE(on_isobar(fs, r));
      EXPECT_FALSE(r[COL_P] > PV * (1 + 1e-6) && r[COL_P] < PL * (1 - 1e-6)) << "inside the two-phase interval";
    }
    ASSERT_LT(vapour + 1, t.rows.size());
    EXPECT_EQ(t.rows[vapour + 1].label, LIQUID);
    EXPECT_TRUE(printed(t.rows[vapour], COL_P, PV, 1e-6));
    EXPECT_TRUE(printed(t.rows[vapour + 1], COL_P, PL, 1e-6));
    EXPECT_TRUE(printed(t.rows[vapour], COL_D, ref["DV_mol_dm3"], 1e-6));
    EXPECT_TRUE(printed(t.rows[vapour + 1], COL_D, ref["DL_mol_dm3"], 1e-6));
    // A start below PMIN puts the rows on the multiples of the increment.
    expect_grid(t.rows, COL_P, start < c.PMIN ? 0.0 : start, inc, t.rows.back()[COL_P]);
  }
}

// The constant-quality table at a reference saturation pressure: the
// mixture of quality 1/2 at the saturation temperature, with the mean of
// the saturated enthalpies.
TEST(TableSaturatedRows, QualityRowIsTheMixtureOfTheReferenceStates) {
  for (const Row& ref : read_rows("shipped_satP.tsv")) {
    if (ref.fluid == "Air") continue;  // its mixture temperature lies between bubble and dew
    const double P = ref["P_MPa"];
    SCOPED_TRACE(ref.fluid + " P=" + number(P));
    TablesSession session(ref.fluid);
    const Table t = run_table(session, {"9", "0.5", number(P) + " " + number(P) + " 1"});
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].label, " X=0.5000");
    EXPECT_TRUE(printed(t.rows[0], COL_T, ref["Tbubble_K"], 1e-6));
    EXPECT_TRUE(printed(t.rows[0], COL_H, 0.5 * (ref["HL"] + ref["HV"]), 1e-7));
    EXPECT_TRUE(std::isnan(t.rows[0][COL_DPDD])) << "no derivative of a mixture";
  }
}

// ------------------------------------------------------------ paths

struct PathCase {
  const char* fluid;
  const char* key;
  double fixed;
  double start, end, inc;
  Column fixed_column;  // printed fixed value (P for isobar and isotherm)
  Column running;
};

void PrintTo(const PathCase& c, std::ostream* os) {
  *os << c.fluid << " key " << c.key << " at " << c.fixed << " from " << c.start << " to " << c.end;
}

class TablePath : public ::testing::TestWithParam<PathCase> {};

// Every regular row on the path, on the grid, in range; the saturated rows
// where the path crosses.
TEST_P(TablePath, RowsLieOnThePathAndTheGrid) {
  const PathCase& p = GetParam();
  TablesSession session(p.fluid);
  FluidStore& fs = session.app().store;
  const Table t = run_table(session, {p.key, number(p.fixed), number(p.start) + " " + number(p.end) + " " +
                                                                   number(p.inc)});
  EXPECT_TRUE(t.others.empty()) << t.others.front();
  ASSERT_GE(t.rows.size(), 3u);
  for (const TableRow& r : t.rows) {
    EXPECT_TRUE(in_range(fs, r));
    if (r.label.rfind(" X=", 0) == 0) continue;  // a mixture
    if (p.fixed_column == COL_P) {
      EXPECT_TRUE(on_isobar(fs, r));
    }
    EXPECT_TRUE(printed(r, p.fixed_column, p.fixed, 1e-7)) << "off the path";
  }
  expect_grid(t.rows, p.running, p.start, p.inc, t.rows.back()[p.running]);
  if (t.rows.back().regular()) {
    EXPECT_TRUE(printed(t.rows.back(), p.running, p.end)) << "ends on the end value";
  }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedFluids, TablePath,
    ::testing::Values(
        // Isobars: subcritical (crossing), supercritical, high pressure.
        PathCase{"Nitrogen", "1", 0.5, 70, 300, 10, COL_P, COL_T},
        PathCase{"Methane", "1", 10, 100, 600, 25, COL_P, COL_T},
        PathCase{"Argon", "1", 2, 90, 200, 5, COL_P, COL_T},
        PathCase{"Air", "1", 1, 70, 150, 5, COL_P, COL_T},
        PathCase{"Hydrogen", "1", 0.5, 15, 60, 2.5, COL_P, COL_T},
        // Isotherms: below and above the critical temperature.
        PathCase{"Nitrogen", "2", 110, 0.5, 100, 5, COL_T, COL_P},
        PathCase{"Methane", "2", 300, 1, 300, 20, COL_T, COL_P},
        PathCase{"Oxygen", "2", 120, 0.1, 50, 2.5, COL_T, COL_P},
        // Isochores: vapour side of the dome, liquid side, supercritical.
        PathCase{"Nitrogen", "3", 5, 70, 400, 10, COL_D, COL_T},
        PathCase{"Nitrogen", "3", 20, 70, 400, 10, COL_D, COL_T},
        PathCase{"Methane", "3", 0.1, 100, 600, 20, COL_D, COL_T},
        // Isenthalps: two vapour crossings, liquid crossing, supercritical.
        PathCase{"Nitrogen", "4", 2000, 0.01, 20, 1, COL_H, COL_P},
        PathCase{"Nitrogen", "4", -2000, 0.01, 100, 5, COL_H, COL_P},
        PathCase{"Methane", "4", 15000, 0.1, 100, 5, COL_H, COL_P},
        // Isentropes: through the dome on both sides, supercritical.
        PathCase{"Nitrogen", "5", 120, 63.2, 400, 5, COL_S, COL_T},
        PathCase{"Nitrogen", "5", 80, 63.2, 400, 5, COL_S, COL_T},
        PathCase{"Methane", "5", 150, 91, 600, 10, COL_S, COL_T}));

// ------------------------------------------------------------ edge cases

TEST(TableEdges, StartAboveEndIsExchanged) {
  TablesSession session("Nitrogen");
  const Table t = run_table(session, {"1", "5", "500 100 50"});
  ASSERT_EQ(t.rows.size(), 9u);
  for (std::size_t i = 0; i < t.rows.size(); ++i) EXPECT_TRUE(printed(t.rows[i], COL_T, 100 + 50.0 * i));
}

// From 0 K ("E") the isobar starts on the melting line, then runs on the
// grid of 100 K to TMAX.
TEST(TableEdges, IsobarFromZeroStartsOnTheMeltingLine) {
  for (const char* fluid : {"Nitrogen", "Methane", "Argon"}) {
    SCOPED_TRACE(fluid);
    TablesSession session(fluid);
    FluidStore& fs = session.app().store;
    const double P = 50;
    const Table t = run_table(session, {"1", number(P), "E"});
    ASSERT_GE(t.rows.size(), 3u);
    const TableRow& first = t.rows.front();
    EXPECT_EQ(first.label, SOLID);
    double PM = 0;
    P2PEQ(fs, 3, first[COL_T], PM);
    EXPECT_NEAR(PM, P, std::fabs(melting_slope(fs, first[COL_T])) * first.field(COL_T).half_unit + 1e-6 * P);
    EXPECT_TRUE(printed(t.rows[1], COL_T, 100 * std::ceil(first[COL_T] / 100 + 1e-12)));
    EXPECT_TRUE(printed(t.rows.back(), COL_T, session.comp().TMAX));
  }
}

// The isotherm up to PMAX ends on the melting line; the last row is
// labelled solid and lies at the melting pressure of T.
TEST(TableEdges, IsothermEndsOnTheMeltingLine) {
  TablesSession session("Nitrogen");
  FluidStore& fs = session.app().store;
  const Table t = run_table(session, {"2", "100", "1 2000 100"});
  ASSERT_GE(t.rows.size(), 4u);
  const TableRow& last = t.rows.back();
  EXPECT_EQ(last.label, SOLID);
  double PM = 0;
  P2PEQ(fs, 3, 100, PM);
  EXPECT_TRUE(printed(last, COL_P, PM, 1e-9));
  for (std::size_t i = 0; i + 1 < t.rows.size(); ++i) EXPECT_NE(t.rows[i].label, SOLID);
}

// Without a melting line the range ends at the saturated liquid density of
// TMIN (nitrogen with its melting line taken out): its liquid isotherm ends
// with a row at DMAX, the pressure from the equation.
TEST(TableEdges, IsothermReachesTheDensityLimit) {
  TablesSession session(std::string(NORVANTE_TEST_FIXTURES) + "/fluids/N2NoMelt");
  FluidStore& fs = session.app().store;
  const Component& c = session.comp();
  ASSERT_EQ(c.IMELT, 0);
  const Table t = run_table(session, {"2", "225", "1 2000 100"});
  ASSERT_GE(t.rows.size(), 3u);
  const TableRow& last = t.rows.back();
  EXPECT_TRUE(printed(last, COL_D, c.DMAX));
  EXPECT_TRUE(printed(last, COL_P, PFNDA(fs, 225, c.DMAX), 1e-9));
  EXPECT_LT(last[COL_P], 2000) << "the table ends at the density limit, below its end pressure";
  EXPECT_GT(last[COL_P], t.rows[t.rows.size() - 2][COL_P]);
}

// An isochore inside the dome: two-phase rows (quality on the volumes)
// up to the saturation temperature of the density, the saturated row,
// then single-phase rows with the pressure from the equation.
TEST(TableEdges, IsochoreInsideTheDome) {
  TablesSession session("Nitrogen");
  FluidStore& fs = session.app().store;
  const double D = 5;
  const Table t = run_table(session, {"3", number(D), "70 200 10"});
  std::size_t sat = t.rows.size();
  for (std::size_t i = 0; i < t.rows.size(); ++i)
    if (t.rows[i].label == VAPOR) sat = i;
  ASSERT_LT(sat, t.rows.size());
  ASSERT_GE(sat, 2u);
  const double TS = t.rows[sat][COL_T];
  double previous_quality = 0;
  for (std::size_t i = 0; i < sat; ++i) {
    const TableRow& r = t.rows[i];
    ASSERT_EQ(r.label.rfind(" X=", 0), 0u) << r.text;
    const double quality = std::stod(r.label.substr(3));
    EXPECT_GT(quality, previous_quality);
    previous_quality = quality;
    EXPECT_LT(r[COL_T], TS);
    EXPECT_TRUE(printed(r, COL_D, D));
    EXPECT_TRUE(printed(r, COL_T, 70 + 10.0 * i));
  }
  EXPECT_TRUE(printed(t.rows[sat], COL_D, D));
  EXPECT_TRUE(printed(t.rows[sat], COL_P, PFNDA(fs, TS, D), 1e-5));
  for (std::size_t i = sat + 1; i < t.rows.size(); ++i) {
    EXPECT_TRUE(t.rows[i].regular());
    EXPECT_GT(t.rows[i][COL_T], TS);
    EXPECT_TRUE(on_isobar(fs, t.rows[i]));
  }
  EXPECT_TRUE(printed(t.rows.back(), COL_T, 200));
}

// With T1 above TC the saturation table has only TMIN and the end, which
// is limited to TC.
TEST(TableEdges, SaturationFromAboveTheCriticalTemperature) {
  TablesSession session("Nitrogen");
  const Component& c = session.comp();
  const Table t = run_table(session, {"6", "200 300 10"});
  ASSERT_EQ(t.rows.size(), 4u);
  EXPECT_TRUE(printed(t.rows[0], COL_T, c.TMIN));
  EXPECT_TRUE(printed(t.rows[1], COL_T, c.TMIN));
  EXPECT_TRUE(printed(t.rows[2], COL_T, c.TC));
  EXPECT_TRUE(printed(t.rows[3], COL_T, c.TC));
}

// From 0 K the saturation table starts at TMIN and stays on the grid.
TEST(TableEdges, SaturationOnTemperatureStepsFromZero) {
  TablesSession session("Nitrogen");
  const Component& c = session.comp();
  const Table t = run_table(session, {"6", "0 120 20"});
  ASSERT_EQ(t.rows.size(), 8u);  // TMIN, then 80, 100, 120 K
  EXPECT_TRUE(printed(t.rows[0], COL_T, c.TMIN));
  for (std::size_t i = 1; i < 4; ++i) EXPECT_TRUE(printed(t.rows[2 * i], COL_T, 20.0 * (i + 3)));
}

// Multiplied pressure steps: the increment 1 becomes the factor 1.1, each
// row 10 % above the one before, and the end pressure is the last row.
TEST(TableEdges, MultipliedPressureStepsOnTheSaturationLine) {
  TablesSession session("Nitrogen");
  const Table t = run_table(session, {"M", "7", "0.1 1 1"});
  const std::vector<TableRow> liquid = [&] {
    std::vector<TableRow> out;
    for (const TableRow& r : t.rows)
      if (r.label == LIQUID) out.push_back(r);
    return out;
  }();
  ASSERT_EQ(liquid.size(), 26u);  // 0.1 * 1.1^k up to 0.98, then 1
  for (std::size_t i = 0; i + 1 < liquid.size(); ++i)
    EXPECT_TRUE(printed(liquid[i], COL_P, 0.1 * std::pow(static_cast<double>(1.1f), static_cast<double>(i))));
  EXPECT_TRUE(printed(liquid.back(), COL_P, 1.0));
}

// The melting table runs from TMIN to the corner of the range at PMAX, all
// rows solid, each at the melting pressure of its temperature.  Water's
// line (the ice V and VI curves) starts near 629 MPa at TMIN, far above
// the triple-point pressure.
TEST(TableEdges, MeltingLineToTheCornerOfTheRange) {
  const std::string water = std::string(NORVANTE_TEST_DATA) + "/../../data/fluids/Water";
  for (const std::string& fluid : {std::string("Nitrogen"), std::string("Argon"), std::string("Methane"), water}) {
    SCOPED_TRACE(fluid);
    TablesSession session(fluid);
    FluidStore& fs = session.app().store;
    const Component& c = session.comp();
    const Table t = run_table(session, {"8", "E"});
    EXPECT_TRUE(t.others.empty()) << t.others.front();
    ASSERT_GE(t.rows.size(), 3u);
    EXPECT_TRUE(printed(t.rows.front(), COL_T, c.TMIN));
    EXPECT_TRUE(printed(t.rows.back(), COL_T, c.TMLT));
    for (const TableRow& r : t.rows) {
      EXPECT_EQ(r.label, SOLID);
      double PM = 0;
      P2PEQ(fs, 3, r[COL_T], PM);
      EXPECT_NEAR(r[COL_P], PM, std::fabs(melting_slope(fs, r[COL_T])) * r.field(COL_T).half_unit * 1.01 +
                                    r.field(COL_P).half_unit);
      EXPECT_TRUE(on_isobar(fs, r));
    }
  }
}

// Water's melting line starts at 629 MPa at TMIN, so the TMIN isotherm
// bounds the liquid from the saturated liquid up to there.  A liquid
// isenthalp of an enthalpy between those of its two ends (rising in
// pressure, its temperature falls) ends where it reaches TMIN, with a row
// there and no failed solutions beyond.
TEST(TableEdges, WaterIsenthalpEndsAtTheLowestTemperature) {
  TablesSession session(std::string(NORVANTE_TEST_DATA) + "/../../data/fluids/Water");
  FluidStore& fs = session.app().store;
  const Component& c = session.comp();
  const double H = 1000;  // J/mol: about 286 K at 0.1 MPa
  const Table t = run_table(session, {"4", number(H), "0.1 1000 50"});
  EXPECT_TRUE(t.others.empty()) << t.others.front();
  ASSERT_GE(t.rows.size(), 3u);
  for (const TableRow& r : t.rows) {
    EXPECT_TRUE(printed(r, COL_H, H, 1e-7)) << "off the path";
    EXPECT_TRUE(in_range(fs, r));
    EXPECT_TRUE(on_isobar(fs, r));
  }
  const TableRow& last = t.rows.back();
  EXPECT_TRUE(printed(last, COL_T, c.TMIN));
  EXPECT_NE(last.label, SOLID);
  EXPECT_GT(last[COL_P], t.rows[t.rows.size() - 2][COL_P]);
  EXPECT_LT(last[COL_P], c.PMLTMN);
}

// An isentrope through the dome: two-phase rows below its saturation
// temperature, the saturated row, then rows of the same entropy.
TEST(TableEdges, IsentropeThroughTheDome) {
  TablesSession session("Nitrogen");
  const double S = 120;
  const Table t = run_table(session, {"5", number(S), "65 300 5"});
  std::size_t sat = t.rows.size();
  for (std::size_t i = 0; i < t.rows.size(); ++i)
    if (t.rows[i].label == VAPOR || t.rows[i].label == LIQUID) sat = i;
  ASSERT_LT(sat, t.rows.size());
  ASSERT_GE(sat, 1u);
  EXPECT_EQ(t.rows[sat].label, VAPOR) << "this entropy is above the critical one";
  for (std::size_t i = 0; i < sat; ++i) EXPECT_EQ(t.rows[i].label.rfind(" X=", 0), 0u) << t.rows[i].text;
  for (const TableRow& r : t.rows) EXPECT_TRUE(printed(r, COL_S, S, 1e-7)) << r.text;
  for (std::size_t i = sat + 1; i < t.rows.size(); ++i) EXPECT_GT(t.rows[i][COL_T], t.rows[sat][COL_T]);
}

// Ideal-gas mode: the paths are those of the ideal gas (D = P/RT on an
// isobar, no saturation rows); the saturation table, which the ideal gas
// does not have, is the real fluid's, and the mode stays on afterwards.
TEST(TableEdges, IdealGasMode) {
  TablesSession session("Nitrogen");
  FluidStore& fs = session.app().store;
  fs.IDEAL = true;
  const Table isobar = run_table(session, {"1", "1", "70 300 10"});
  EXPECT_TRUE(isobar.others.empty()) << isobar.others.front();
  ASSERT_EQ(isobar.rows.size(), 24u);
  for (const TableRow& r : isobar.rows) {
    EXPECT_TRUE(r.regular());
    EXPECT_TRUE(printed(r, COL_D, 1.0 / (fs.comp().R * r[COL_T]), 1e-6)) << r.text;
  }
  for (const Row& row : read_rows("shipped_satT.tsv")) {
    if (row.fluid != "Nitrogen") continue;
    const Table t = run_table(session, {"6", number(row["T_K"]) + " " + number(row["T_K"]) + " 1"});
    EXPECT_TRUE(t.others.empty()) << t.others.front();
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_TRUE(printed(t.rows[0], COL_D, row["DL_mol_dm3"], 1e-6));
    EXPECT_TRUE(printed(t.rows[1], COL_D, row["DV_mol_dm3"], 1e-6));
    EXPECT_TRUE(printed(t.rows[0], COL_H, row["HL"], 1e-7));
    break;
  }
  EXPECT_TRUE(fs.IDEAL);
  EXPECT_NE(session.screen().find("Ideal Gas Thermodynamic Properties of Nitrogen"), std::string::npos);
}

// Paths that used to end in a solver failure, each a run of one table:
// near the critical point of a pseudo-pure fluid and just below the
// critical pressure of nitrogen, between its dew and
// bubble pressures at TMIN, above TMAX over a span of pressures, beyond
// DMAX for helium at high pressure, a quality table that starts above PC,
// ideal-gas isentropes that reach DMAX.  None writes a failure message and
// every row lies in the range.
struct QuietCase {
  const char* fluid;
  bool ideal;
  std::vector<std::string> lines;
  std::size_t least_rows;
};

void PrintTo(const QuietCase& c, std::ostream* os) {
  *os << c.fluid << (c.ideal ? " (ideal gas)" : "");
  for (const std::string& l : c.lines) *os << " | " << l;
}

class TableQuiet : public ::testing::TestWithParam<QuietCase> {};

TEST_P(TableQuiet, NoFailureAndEveryRowInRange) {
  const QuietCase& q = GetParam();
  TablesSession session(q.fluid);
  FluidStore& fs = session.app().store;
  fs.IDEAL = q.ideal;
  const Table t = run_table(session, q.lines);
  for (const std::string& o : t.others) ADD_FAILURE() << o;
  EXPECT_GE(t.rows.size(), q.least_rows);
  for (const TableRow& r : t.rows) EXPECT_TRUE(in_range(fs, r));
}

INSTANTIATE_TEST_SUITE_P(
    FormerFailures, TableQuiet,
    ::testing::Values(
        QuietCase{"Air", false, {"M", "4", "-348.73051532704437", "W"}, 20},
        QuietCase{"Air", false, {"4", "60647.817551910986", "0.0044485506088159758 0.64525136271819161 0.6408"}, 2},
        QuietCase{"Ethane", false, {"4", "48446.628438153013", "E"}, 8},
        QuietCase{"Helium", false, {"1", "908.07672913790066", "365.20797832857215 1141.7154420798297 36.98"}, 20},
        QuietCase{"Nitrogen", false, {"9", "0.53", "1934.4207836004298 4.055100217067066 66.56"}, 2},
        QuietCase{"Nitrogen", false, {"M", "4", "47128.324457000061", "134.58512 0.0079952334 1.0325331404931894"}, 100},
        QuietCase{"Ethane", true, {"5", "83.586977660068371", "E"}, 5},
        QuietCase{"Air", true, {"5", "17.248723619519737", "1463.11 1523.95 4.0555"}, 0}));

// For the ideal gas an entropy below that of its densest state at TMIN
// has no state in the range: the isentrope is refused.
TEST(TableEdges, IdealGasIsentropeDenserThanTheRange) {
  TablesSession session("Fluorine");
  session.app().store.IDEAL = true;
  const Table t = run_table(session, {"5", "1.2629702951869888", "W"});
  EXPECT_TRUE(t.rows.empty());
  EXPECT_NE(session.screen().find(testing_support::shown({" *** ISENTROPE:  ENTROPY OUT OF BOUNDS *** "})),
            std::string::npos);
}


// ------------------------------------------------------------ table length

// The row count of a refusal on the screen, or -1 when there is none.
double refused_rows(const std::string& screen) {
  const std::string head = "*** TABLE WOULD HAVE ";  // column 1 is carriage control
  const std::size_t at = screen.find(head);
  if (at == std::string::npos) return -1;
  const std::size_t stop = screen.find(" ROWS: INCREMENT TOO SMALL ***", at);
  if (stop == std::string::npos) return -1;
  return std::stod(screen.substr(at + head.size(), stop - at - head.size()));
}

// A start far below the range with an increment of 1e-30: every table
// finishes at once with the refusal, whose count is that of the range the
// table would tabulate, from its clamped start (not from the typed -100,
// nor from the 0 that start becomes at the prompt) to its end.  The limits
// of that range are constants of the fluid, or (isobar) its melting
// temperature at 1 MPa, which lies within half a kelvin above TMIN.
struct TinyIncrementCase {
  std::vector<std::string> lines;  // up to the fixed value
  double (*low)(const Component&);   // lowest start of the settled range
  double (*high)(const Component&);  // highest start
  double (*end)(const Component&);
};

TEST(TableLength, TinyIncrementFromBelowTheRangeIsRefusedWithItsRowCount) {
  const auto tmin = [](const Component& c) { return c.TMIN; };
  const auto pmin = [](const Component& c) { return c.PMIN; };
  const auto pvtmin = [](const Component& c) { return c.PVTMIN; };
  const auto typed_end = [](const Component&) { return 300.0; };
  const TinyIncrementCase cases[] = {
      {{"1", "1"}, tmin, [](const Component& c) { return c.TMIN + 0.5; }, typed_end},
      {{"2", "300"}, pmin, pmin, typed_end},
      {{"3", "10"}, tmin, tmin, typed_end},
      {{"4", "8000"}, pmin, pmin, typed_end},
      {{"5", "150"}, tmin, tmin, typed_end},
      {{"6"}, tmin, tmin, [](const Component& c) { return c.TC; }},
      {{"7"}, pvtmin, pvtmin, [](const Component& c) { return c.PC; }},
      {{"8"}, tmin, tmin, [](const Component& c) { return c.TMLT; }},
      {{"9", "0.5"}, pvtmin, pvtmin, [](const Component& c) { return c.PC; }},
  };
  for (const TinyIncrementCase& k : cases) {
    SCOPED_TRACE("table " + k.lines[0]);
    TablesSession session("Nitrogen");
    const Component& c = session.comp();
    std::vector<std::string> lines = k.lines;
    lines.insert(lines.end(), {"-100 300 1e-30", "0", "AFTER"});
    session.run(lines);
    EXPECT_EQ(session.rest(), "AFTER\n");
    EXPECT_TRUE(session.rows().empty());
    const double rows = refused_rows(session.screen());
    ASSERT_GT(rows, 0) << session.screen_tail();
    // The printed count has five significant digits.
    const double end = k.end(c), span = end - k.low(c);
    const double start = end - (rows - 1) * 1e-30;
    EXPECT_GE(start, k.low(c) - 1e-4 * span);
    EXPECT_LE(start, k.high(c) + 1e-4 * span);
    EXPECT_TRUE(session.app().store.MSGON);
  }
}

// A start within the range: the refusal counts the start, each step and
// the end exactly; more than 100000 rows is refused, in added and in
// multiplied steps, and "R" repeats the refused range.
struct RefusalCase {
  std::vector<std::string> lines;
  const char* rows;
};

TEST(TableLength, RefusalSaysHowManyRowsTheTableWouldHave) {
  const RefusalCase cases[] = {
      {{"1", "1", "100 300 0.001"}, "200001"},
      {{"1", "1", "100 300 0.001", "1", "2", "R"}, "200001"},
      {{"2", "300", "1 100 0.0001"}, "990001"},
      {{"3", "10", "200 300 0.001"}, "100001"},
      {{"4", "8000", "1 10 0.00001"}, "900001"},
      {{"5", "150", "200 300 0.001"}, "100001"},
      {{"6", "70 120 0.0001"}, "500001"},
      {{"7", "0.1 3 0.000001"}, "2900001"},
      {{"8", "70 200 0.0001"}, "1300001"},
      {{"9", "0.5", "0.1 3 0.000001"}, "2900001"},
      // 0.1 f^k below 3 for k = 0 ... 34011975 (ln 30 / ln f = 34011975.497),
      // then the end.
      {{"M", "7", "0.1 3 1.0000001"}, "34011977"},
      // ln 3000 / ln 1.00001 = 800640.76.
      {{"M", "2", "300", "0.1 300 1.00001"}, "800642"},
  };
  for (const RefusalCase& k : cases) {
    std::string trace;
    for (const std::string& l : k.lines) trace += l + " | ";
    SCOPED_TRACE(trace);
    TablesSession session("Nitrogen");
    std::vector<std::string> lines = k.lines;
    lines.insert(lines.end(), {"0", "AFTER"});
    session.run(lines);
    EXPECT_EQ(session.rest(), "AFTER\n");
    EXPECT_TRUE(session.rows().empty());
    const std::string message = std::string(" *** TABLE WOULD HAVE ") + k.rows + " ROWS: INCREMENT TOO SMALL ***";
    EXPECT_LE(message.size(), 79u);
    const std::string& screen = session.screen();
    const std::size_t first = screen.find(shown({message}));
    ASSERT_NE(first, std::string::npos) << session.screen_tail();
    // "R" repeats the range: the same refusal again.
    const bool repeated = k.lines.back() == "R";
    EXPECT_EQ(screen.find(shown({message}), first + 1) != std::string::npos, repeated);
  }
}

// A start below the range with an increment far too small to count up to
// it one step at a time (6e10 steps from 0 to TMIN, 1e7 from 0 to the
// saturation pressure there): the table starts at the low end of the
// range, TMIN or that pressure, and ends on the end value, with a row for
// each increment between.
struct LowStartCase {
  std::vector<std::string> lines;  // up to the fixed value
  bool pressure;                   // pressure steps from PVTMIN, else temperature steps from TMIN
  std::size_t rows_per_value;      // 2 on the saturation lines
};

TEST(TableLength, StartBelowTheRangeMovesToItsLowEnd) {
  const LowStartCase cases[] = {
      {{"1", "0.001"}, false, 1},  // an isobar below the triple-point pressure
      {{"3", "0.001"}, false, 1},  // an isochore below the vapour density at TMIN
      {{"6"}, false, 2},
      {{"8"}, false, 1},
      {{"7"}, true, 2},
      {{"9", "0.5"}, true, 1},
  };
  for (const LowStartCase& k : cases) {
    SCOPED_TRACE("table " + k.lines[0]);
    TablesSession session("Nitrogen");
    const Component& c = session.comp();
    const double low = k.pressure ? c.PVTMIN : c.TMIN;
    // 1000 steps from low to end (on pressure steps no finer: a table ends
    // within 5e-10 of its end value).
    const double inc = 1e-9;
    const double end = low + 1000 * inc;
    std::vector<std::string> lines = k.lines;
    lines.push_back("-1 " + number(end) + " " + number(inc));
    const Table t = run_table(session, lines);
    EXPECT_TRUE(t.others.empty()) << t.others.front();
    const Column running = k.pressure ? COL_P : COL_T;
    ASSERT_FALSE(t.rows.empty()) << session.screen_tail();
    EXPECT_TRUE(printed(t.rows.front(), running, low, 1e-12)) << "the first row at the low end";
    EXPECT_TRUE(printed(t.rows.back(), running, end, 1e-12)) << "the last row at the end";
    // 999 or 1000 grid values lie between, as the grid of 0 + k inc falls.
    const std::size_t values = t.rows.size() / k.rows_per_value;
    EXPECT_GE(values, 1001u);
    EXPECT_LE(values, 1002u);
    EXPECT_EQ(t.rows.size() % k.rows_per_value, 0u);
  }
}

// The generators called with ranges the prompt never gives (an increment
// of zero, negative, not a number or infinite; a start or end not a number
// or infinite) end, print no row with a value that is not a number, and
// leave the messages switched on.
TEST(TableLength, DegenerateRangesEnd) {
  using Generator = void (*)(App&, double, double, double);
  const Generator generators[] = {
      [](App& a, double inc, double end, double start) { ISOBAR(a, inc, end, start, 1); },
      [](App& a, double inc, double end, double start) { ISOTHERM(a, false, inc, end, start, 300); },
      [](App& a, double inc, double end, double start) { ISOTHERM(a, true, inc, end, start, 300); },
      [](App& a, double inc, double end, double start) { ISOCHORE(a, inc, end, start, 10); },
      [](App& a, double inc, double end, double start) { ISENTHALP(a, false, inc, end, start, 8000); },
      [](App& a, double inc, double end, double start) { ISENTHALP(a, true, inc, end, start, 8000); },
      [](App& a, double inc, double end, double start) { ISENTROPE(a, inc, end, start, 150); },
      [](App& a, double inc, double end, double start) { TSATLINE(a, inc, end, start); },
      [](App& a, double inc, double end, double start) { PSATLINE(a, false, inc, end, start); },
      [](App& a, double inc, double end, double start) { PSATLINE(a, true, inc, end, start); },
      [](App& a, double inc, double end, double start) { MELTLINE(a, inc, end, start); },
      [](App& a, double inc, double end, double start) { ISOPLETH(a, false, inc, end, start); },
      [](App& a, double inc, double end, double start) { ISOPLETH(a, true, inc, end, start); },
  };
  const double nan = std::nan(""), inf = HUGE_VAL;
  struct Range {
    double inc, end, start;
  };
  const Range ranges[] = {{0, 100, 70},     {-1, 100, 70},  {nan, 100, 70},  {inf, 100, 70},
                          {-inf, 100, 70},  {1, nan, 70},   {1, 100, nan},   {1, inf, 70},
                          {1, 100, -inf},   {1, inf, -inf}, {nan, nan, nan}, {0.5, 100, 70}};
  for (std::size_t g = 0; g < std::size(generators); ++g) {
    for (const Range& r : ranges) {
      SCOPED_TRACE("generator " + std::to_string(g) + ": inc " + number(r.inc) + " from " + number(r.start) +
                   " to " + number(r.end));
      TablesSession session("Nitrogen");
      session.app().settings.XQUAL = 0.5;
      session.script({});
      generators[g](session.app(), r.inc, r.end, r.start);
      for (const std::string& l : session.file_lines()) {
        EXPECT_EQ(l.find("nan"), std::string::npos) << l;
        EXPECT_EQ(l.find("inf"), std::string::npos) << l;
        EXPECT_EQ(l.find("NAN"), std::string::npos) << l;
        EXPECT_EQ(l.find("INF"), std::string::npos) << l;
      }
      EXPECT_TRUE(session.app().store.MSGON);
    }
  }
}

}  // namespace
}  // namespace norvante
