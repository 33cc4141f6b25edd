// The library's tables through its public interface:
//  - saturated and two-phase rows against the values of an independent
//    implementation of the same equations (tests/data/table_satT.tsv,
//    table_satP.tsv), with the rows' marks, phases, qualities and sides;
//  - each kind of refusal with the words of the tables menu and, for a
//    fixed value out of range, its range in the Fluid's units;
//  - a request in bar and degrees Celsius gives the rows of the same
//    request in SI units;
//  - the phase-boundary tables of the real fluid in ideal-gas mode;
//  - the names and quantities of the paths;
//  - damaged reference files: the tables leave out the saturated states
//    their equations do not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "norvante/norvante.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::read_table;
using testing_support::Row;

// The saturated states of the reference are held to this fraction of the
// value (or of R TC, R for energies and entropies that pass through zero).
constexpr double SATURATED_TOLERANCE = 1e-9;

Fluid molar(const std::string& name) { return Fluid::load(name, Units::system(UnitSystem::SI_MOLAR)); }

::testing::AssertionResult near(double x, double ref, double scale = 0.0) {
  const double allowed = SATURATED_TOLERANCE * std::max(std::fabs(ref), scale);
  if (std::fabs(x - ref) <= allowed) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << x << " differs from the reference " << ref << " by " << std::fabs(x - ref)
                                       << " (allowed " << allowed << ")";
}

// R TC and R of a fluid, the scales of its energies and entropies.
struct Scales {
  double RTc, R;
};
Scales scales_of(const Fluid& f) {
  const FluidInfo i = f.info();
  return {i.gas_constant * i.critical_temperature, i.gas_constant};
}

std::vector<Row> reference_rows(const std::string& file, const std::string& fluid) {
  std::vector<Row> rows;
  for (const Row& r : read_table(file))
    if (r.fluid == fluid) rows.push_back(r);
  return rows;
}

// The saturation table on temperature steps through two reference
// temperatures: the liquid and the vapour at each, with the reference's
// pressures, densities, enthalpies and entropies.
TEST(LibraryTableReference, SaturationRowsOnTemperatureSteps) {
  for (const char* name : {"Nitrogen", "Argon", "Air"}) {
    SCOPED_TRACE(name);
    Fluid f = molar(name);
    const Scales k = scales_of(f);
    const std::vector<Row> ref = reference_rows("table_satT.tsv", name);
    ASSERT_EQ(ref.size(), 2u);
    const double T1 = ref[0]["T_K"], T2 = ref[1]["T_K"];
    const std::vector<TableRow> rows =
        f.table({.path = TablePath::SATURATION_T, .from = T1, .to = T2, .step = T2 - T1});
    ASSERT_EQ(rows.size(), 4u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& r = ref[i / 2];
      const bool liquid = i % 2 == 0;
      const State& s = rows[i].state;
      EXPECT_EQ(rows[i].mark, liquid ? RowMark::SATURATED_LIQUID : RowMark::SATURATED_VAPOR);
      EXPECT_EQ(s.phase(), liquid ? Phase::LIQUID : Phase::VAPOR);
      EXPECT_TRUE(s.saturated());
      EXPECT_FALSE(s.quality());
      EXPECT_EQ(s.T(), r["T_K"]);
      EXPECT_TRUE(near(s.P(), r[liquid ? "Pbubble_MPa" : "Pdew_MPa"]));
      EXPECT_TRUE(near(s.D(), r[liquid ? "DL_mol_dm3" : "DV_mol_dm3"]));
      EXPECT_TRUE(near(s.H(), r[liquid ? "HL" : "HV"], k.RTc));
      EXPECT_TRUE(near(s.S(), r[liquid ? "SL" : "SV"], k.R));
      // Only the saturated liquid has a surface tension.
      EXPECT_EQ(s.find(Variable::SURFACE_TENSION).has_value(), liquid);
    }
  }
}

// The saturation table on pressure steps, and the isopleth through the
// same pressures: its rows are the mixtures of the reference's saturated
// states; for a pure fluid each row has the two saturated states as its
// sides, for air (bubble and dew points at different temperatures) none.
TEST(LibraryTableReference, SaturationAndIsoplethRowsOnPressureSteps) {
  constexpr double x = 0.25;
  for (const char* name : {"Nitrogen", "Air"}) {
    SCOPED_TRACE(name);
    const bool pure = std::string(name) != "Air";
    Fluid f = molar(name);
    const Scales k = scales_of(f);
    const std::vector<Row> ref = reference_rows("table_satP.tsv", name);
    ASSERT_EQ(ref.size(), 2u);
    const double P1 = ref[0]["P_MPa"], P2 = ref[1]["P_MPa"];

    const std::vector<TableRow> sat = f.table({.path = TablePath::SATURATION_P, .from = P1, .to = P2, .step = P2 - P1});
    ASSERT_EQ(sat.size(), 4u);
    for (std::size_t i = 0; i < sat.size(); ++i) {
      const Row& r = ref[i / 2];
      const bool liquid = i % 2 == 0;
      EXPECT_EQ(sat[i].mark, liquid ? RowMark::SATURATED_LIQUID : RowMark::SATURATED_VAPOR);
      EXPECT_EQ(sat[i].state.P(), r["P_MPa"]);
      EXPECT_TRUE(near(sat[i].state.T(), r[liquid ? "Tbubble_K" : "Tdew_K"]));
      EXPECT_TRUE(near(sat[i].state.D(), r[liquid ? "DL_mol_dm3" : "DV_mol_dm3"]));
      EXPECT_TRUE(near(sat[i].state.H(), r[liquid ? "HL" : "HV"], k.RTc));
    }

    const std::vector<TableRow> q =
        f.table({.path = TablePath::ISOPLETH, .fixed = x, .from = P1, .to = P2, .step = P2 - P1});
    ASSERT_EQ(q.size(), 2u);
    for (std::size_t i = 0; i < q.size(); ++i) {
      const Row& r = ref[i];
      const State& s = q[i].state;
      EXPECT_EQ(q[i].mark, RowMark::NONE);
      EXPECT_EQ(s.phase(), Phase::TWO_PHASE);
      EXPECT_EQ(s.quality(), x);
      EXPECT_FALSE(s.saturated());
      EXPECT_EQ(s.P(), r["P_MPa"]);
      EXPECT_TRUE(near(s.T(), (1 - x) * r["Tbubble_K"] + x * r["Tdew_K"]));
      EXPECT_TRUE(near(s.D(), 1.0 / ((1 - x) / r["DL_mol_dm3"] + x / r["DV_mol_dm3"])));
      EXPECT_TRUE(near(s.H(), (1 - x) * r["HL"] + x * r["HV"], k.RTc));
      EXPECT_TRUE(near(s.S(), (1 - x) * r["SL"] + x * r["SV"], k.R));
      EXPECT_THROW(s.cv(), UndefinedProperty);
      if (!pure) {
        EXPECT_EQ(s.liquid(), nullptr);
        EXPECT_EQ(s.vapor(), nullptr);
        continue;
      }
      ASSERT_NE(s.liquid(), nullptr);
      ASSERT_NE(s.vapor(), nullptr);
      EXPECT_EQ(s.liquid()->phase(), Phase::LIQUID);
      EXPECT_EQ(s.vapor()->phase(), Phase::VAPOR);
      EXPECT_TRUE(s.liquid()->saturated() && s.vapor()->saturated());
      EXPECT_TRUE(near(s.liquid()->D(), r["DL_mol_dm3"]));
      EXPECT_TRUE(near(s.vapor()->D(), r["DV_mol_dm3"]));
      EXPECT_TRUE(near(s.vapor()->H(), r["HV"], k.RTc));
      EXPECT_TRUE(near(s.liquid()->S(), r["SL"], k.R));
    }
  }
}

// An isobar that starts on the melting line and crosses the saturation
// line: its first row is marked, its saturated rows lie at the reference's
// saturation temperature of that pressure, and between them no row.
TEST(LibraryTableReference, IsobarCrossingAtTheReferenceSaturation) {
  Fluid f = molar("Nitrogen");
  const std::vector<Row> ref = reference_rows("table_satP.tsv", "Nitrogen");
  const double P = ref[1]["P_MPa"], Ts = ref[1]["Tbubble_K"];
  const std::vector<TableRow> rows = f.table({.path = TablePath::ISOBAR, .fixed = P, .from = 60, .to = 120, .step = 5});
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows.front().mark, RowMark::MELTING_LINE);
  EXPECT_EQ(rows.front().state.phase(), Phase::LIQUID);
  const auto liquid = std::find_if(rows.begin(), rows.end(),
                                   [](const TableRow& r) { return r.mark == RowMark::SATURATED_LIQUID; });
  ASSERT_NE(liquid, rows.end());
  ASSERT_NE(liquid + 1, rows.end());
  EXPECT_EQ((liquid + 1)->mark, RowMark::SATURATED_VAPOR);
  EXPECT_TRUE(near(liquid->state.T(), Ts));
  EXPECT_TRUE(near((liquid + 1)->state.T(), Ts));
  EXPECT_TRUE(near(liquid->state.D(), ref[1]["DL_mol_dm3"]));
  EXPECT_TRUE(near((liquid + 1)->state.D(), ref[1]["DV_mol_dm3"]));
  for (auto r = rows.begin(); r != liquid; ++r) EXPECT_LT(r->state.T(), Ts);
  for (auto r = liquid + 2; r != rows.end(); ++r) {
    EXPECT_GT(r->state.T(), Ts);
    EXPECT_EQ(r->state.phase(), Phase::VAPOR);
    EXPECT_EQ(r->mark, RowMark::NONE);
  }
  EXPECT_EQ(rows.back().state.T(), 120);
  for (const TableRow& r : rows) EXPECT_NEAR(r.state.P(), P, 1e-12 * P);
}

// Each refusal: its kind, the menu's words, and for a fixed value its
// range in the Fluid's units (SI: Pa, K, J/mol).
struct RefusalCase {
  const char* what;
  const char* fluid;
  TableRequest request;
  RejectionKind kind;
  const char* message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }

class LibraryTableRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(LibraryTableRefusal, KindAndWords) {
  const RefusalCase& c = GetParam();
  Fluid f = Fluid::load(c.fluid);
  try {
    f.table(c.request);
    ADD_FAILURE() << "no refusal";
  } catch (const StateError& e) {
    EXPECT_EQ(e.rejection().kind, c.kind);
    EXPECT_EQ(e.rejection().message, c.message);
    if (c.kind != RejectionKind::INPUT_OUT_OF_RANGE) return;
    EXPECT_EQ(e.rejection().input, 1);
    const FluidInfo i = f.info();
    switch (c.request.path) {
      case TablePath::ISOBAR:
        EXPECT_NEAR(e.rejection().upper, i.max_pressure, 1e-9 * i.max_pressure);
        EXPECT_GE(e.rejection().lower, 0);
        EXPECT_LT(e.rejection().lower, i.triple_pressure);
        break;
      case TablePath::ISOTHERM:
        EXPECT_NEAR(e.rejection().lower, i.min_temperature, 1e-12 * i.min_temperature);
        EXPECT_NEAR(e.rejection().upper, i.max_temperature, 1e-12 * i.max_temperature);
        break;
      case TablePath::ISOPLETH:
        EXPECT_EQ(e.rejection().lower, 0);
        EXPECT_EQ(e.rejection().upper, 1);
        break;
      case TablePath::ISENTHALP: {
        // The range of the enthalpy: the liquid at TMIN to the gas at TMAX.
        const State low = f.state(Input::TSAT, i.min_temperature);
        EXPECT_NEAR(e.rejection().lower, low.liquid()->H(), 1e-6 * std::fabs(low.liquid()->H()));
        EXPECT_GT(e.rejection().upper, f.state(Input::PT, 1e5, i.max_temperature * 0.99).H());
        break;
      }
      default:
        ADD_FAILURE() << "no range check for this path";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, LibraryTableRefusal,
    ::testing::Values(
        RefusalCase{"isobar above the highest pressure", "Nitrogen",
                    {.path = TablePath::ISOBAR, .fixed = 3e9, .from = 70, .to = 300, .step = 10},
                    RejectionKind::INPUT_OUT_OF_RANGE, " *** PRESSURE OUT OF BOUNDS ***"},
        RefusalCase{"isobar at a pressure that is not a number", "Nitrogen",
                    {.path = TablePath::ISOBAR, .fixed = std::nan(""), .from = 70, .to = 300, .step = 10},
                    RejectionKind::INPUT_OUT_OF_RANGE, " *** PRESSURE OUT OF BOUNDS ***"},
        RefusalCase{"isotherm below the lowest temperature", "Nitrogen",
                    {.path = TablePath::ISOTHERM, .fixed = 20, .from = 1e5, .to = 1e6, .step = 1e5},
                    RejectionKind::INPUT_OUT_OF_RANGE, " *** TEMPERATURE OUT OF BOUNDS ***"},
        RefusalCase{"isenthalp above the dilute gas at the highest temperature", "Nitrogen",
                    {.path = TablePath::ISENTHALP, .fixed = 1e6, .from = 1e5, .to = 1e6, .step = 1e5},
                    RejectionKind::INPUT_OUT_OF_RANGE, " *** ENTHALPY OUT OF BOUNDS ***"},
        RefusalCase{"isopleth of a quality above 1", "Nitrogen",
                    {.path = TablePath::ISOPLETH, .fixed = 1.5, .from = 1e5, .to = 1e6, .step = 1e5},
                    RejectionKind::INPUT_OUT_OF_RANGE, " *** QUALITY OUT OF BOUNDS ***"},
        RefusalCase{"isotherm of 100001 rows", "Nitrogen",
                    {.path = TablePath::ISOTHERM, .fixed = 300, .from = 1e6, .to = 11e6, .step = 100},
                    RejectionKind::TOO_MANY_ROWS, " *** TABLE WOULD HAVE 100001 ROWS: INCREMENT TOO SMALL ***"},
        RefusalCase{"isochore from a start that is not a number", "Nitrogen",
                    {.path = TablePath::ISOCHORE, .fixed = 100, .from = std::nan(""), .to = 300, .step = 10},
                    RejectionKind::TOO_MANY_ROWS, " *** TABLE RANGE IS NOT FINITE ***"},
        RefusalCase{"melting line of a fluid without its equation", "Nitrogen-PR",
                    {.path = TablePath::MELTING_LINE, .from = 64, .to = 100, .step = 5}, RejectionKind::NO_STATE,
                    " *** THIS FLUID HAS NO MELTING LINE EQUATION ***"},
        RefusalCase{"melting line above the highest melting temperature", "Nitrogen",
                    {.path = TablePath::MELTING_LINE, .from = 1500, .to = 1900, .step = 50}, RejectionKind::NO_STATE,
                    " *** TEMPERATURE OUT OF BOUNDS *** "},
        RefusalCase{"isentrope of the gas below its lowest temperature", "Nitrogen",
                    {.path = TablePath::ISENTROPE, .fixed = 250, .from = 64, .to = 70, .step = 1},
                    RejectionKind::NO_STATE, " *** ISENTROPE:  ENTROPY OUT OF BOUNDS *** "}));

// A request in bar and degrees Celsius gives the rows of the request in
// Pa and K: the same marks, and the values converted.
TEST(LibraryTableUnits, BarAndCelsiusGiveTheSiRows) {
  struct Case {
    TableRequest bar_celsius, si;
  };
  const Case cases[] = {
      {{.path = TablePath::ISOBAR, .fixed = 1.01325, .from = -210, .to = 0, .step = 10},
       {.path = TablePath::ISOBAR, .fixed = 101325, .from = 63.15, .to = 273.15, .step = 10}},
      {{.path = TablePath::ISOTHERM, .fixed = -173.15, .from = 1, .to = 60, .step = 5},
       {.path = TablePath::ISOTHERM, .fixed = 100, .from = 1e5, .to = 6e6, .step = 5e5}},
      {{.path = TablePath::SATURATION_P, .from = 0.5, .to = 30, .step = 1.5, .multiply = true},
       {.path = TablePath::SATURATION_P, .from = 5e4, .to = 3e6, .step = 1.5, .multiply = true}},
      {{.path = TablePath::MELTING_LINE, .from = -209, .to = -100, .step = 20},
       {.path = TablePath::MELTING_LINE, .from = 64.15, .to = 173.15, .step = 20}},
  };
  Fluid bar = Fluid::load("Nitrogen", Units::si().set(Quantity::PRESSURE, "bar").set(Quantity::TEMPERATURE, "C"));
  Fluid si = Fluid::load("Nitrogen");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(table_path_name(c.si.path)));
    const std::vector<TableRow> a = bar.table(c.bar_celsius), b = si.table(c.si);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GE(a.size(), 3u);
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].mark, b[i].mark) << i;
      EXPECT_EQ(a[i].state.phase(), b[i].state.phase()) << i;
      EXPECT_NEAR(a[i].state.T() + 273.15, b[i].state.T(), 1e-9 * b[i].state.T()) << i;
      EXPECT_NEAR(a[i].state.P() * 1e5, b[i].state.P(), 1e-9 * b[i].state.P()) << i;
      EXPECT_NEAR(a[i].state.D(), b[i].state.D(), 1e-9 * b[i].state.D()) << i;
      EXPECT_NEAR(a[i].state.H(), b[i].state.H(), 1e-9 * std::fabs(b[i].state.H()) + 1e-6) << i;
    }
  }
}

// The saturation, melting and quality tables are those of the real fluid
// in ideal-gas mode too, which stays on; the isobar of the ideal gas has
// no saturated rows.
TEST(LibraryTableIdealGas, PhaseBoundaryTablesOfTheRealFluid) {
  Fluid real = Fluid::load("Nitrogen");
  Fluid ideal = Fluid::load("Nitrogen");
  ideal.set_ideal_gas(true);
  const TableRequest boundary[] = {
      {.path = TablePath::SATURATION_T, .from = 70, .to = 120, .step = 10},
      {.path = TablePath::MELTING_LINE, .from = 64, .to = 120, .step = 10},
      {.path = TablePath::ISOPLETH, .fixed = 0.5, .from = 1e5, .to = 3e6, .step = 5e5},
  };
  for (const TableRequest& q : boundary) {
    const std::vector<TableRow> a = ideal.table(q), b = real.table(q);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].mark, b[i].mark);
      EXPECT_EQ(a[i].state.H(), b[i].state.H());
    }
    EXPECT_TRUE(ideal.ideal_gas());
  }
  const std::vector<TableRow> isobar =
      ideal.table({.path = TablePath::ISOBAR, .fixed = 101325, .from = 70, .to = 120, .step = 10});
  ASSERT_EQ(isobar.size(), 6u);
  for (const TableRow& r : isobar) {
    EXPECT_EQ(r.mark, RowMark::NONE);
    // The ideal gas: P = D R T.
    EXPECT_NEAR(r.state.P(), r.state.D() * 8.31446261815324 * r.state.T(), 1e-4 * r.state.P());
  }
}

TEST(LibraryTablePaths, NamesCodesAndQuantities) {
  struct Case {
    TablePath path;
    const char* name;
    const char* code;
    Quantity running;
    std::optional<Quantity> fixed;
    bool has_fixed;
  };
  using Q = Quantity;
  const Case cases[] = {
      {TablePath::ISOBAR, "isobar", "PT", Q::TEMPERATURE, Q::PRESSURE, true},
      {TablePath::ISOTHERM, "isotherm", "TP", Q::PRESSURE, Q::TEMPERATURE, true},
      {TablePath::ISOCHORE, "isochore", "DT", Q::TEMPERATURE, Q::DENSITY, true},
      {TablePath::ISENTHALP, "isenthalp", "HP", Q::PRESSURE, Q::ENERGY, true},
      {TablePath::ISENTROPE, "isentrope", "ST", Q::TEMPERATURE, Q::ENTROPY, true},
      {TablePath::SATURATION_T, "tsat", "TSAT", Q::TEMPERATURE, std::nullopt, false},
      {TablePath::SATURATION_P, "psat", "PSAT", Q::PRESSURE, std::nullopt, false},
      {TablePath::MELTING_LINE, "melt", "MELT", Q::TEMPERATURE, std::nullopt, false},
      {TablePath::ISOPLETH, "isopleth", "Q", Q::PRESSURE, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table_path_name(c.path), c.name);
    EXPECT_EQ(table_path_from_name(c.name), c.path);
    EXPECT_EQ(table_path_from_name(c.code), c.path);
    std::string upper = c.name, lower = c.code;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(table_path_from_name(upper), c.path);
    EXPECT_EQ(table_path_from_name(lower), c.path);
    EXPECT_EQ(running_quantity(c.path), c.running);
    EXPECT_EQ(fixed_quantity(c.path), c.fixed);
    EXPECT_EQ(has_fixed_value(c.path), c.has_fixed);
  }
  for (const char* other : {"", "iso", "isobars", "P", "T", "sat", "quality"})
    EXPECT_FALSE(table_path_from_name(other)) << other;
}

// The saturation tables of reference files damaged by the fuzzer: the
// iteration of one has NaN pressures from 110 K to 120 K, the liquid-
// density ancillary of the other overflows, and their rows were once
// written with those values as states.  Every row now has finite values,
// and the cubic file keeps its saturated vapour, which its equation has.
TEST(DamagedFileTables, SaturationRowsAreStatesOrLeftOut) {
  struct Case {
    const char* file;
    double from, to;    // K
    bool keeps_vapour;  // the file's vapour side is a state
  };
  for (const Case& c : {Case{"ArgonDamagedSaturation", 110, 120, false},
                        Case{"CubicNitrogenDensityOverflow", 70, 100, true}}) {
    SCOPED_TRACE(c.file);
    Fluid f = Fluid::load(std::string(NORVANTE_TEST_FIXTURES) + "/fluids/" + c.file, Units::system(UnitSystem::SI_MOLAR));
    const std::vector<TableRow> rows =
        f.table({.path = TablePath::SATURATION_T, .from = c.from, .to = c.to, .step = 10});
    for (const TableRow& row : rows) {
      EXPECT_TRUE(std::isfinite(row.state.T()) && std::isfinite(row.state.P()) && std::isfinite(row.state.D()))
          << row.state.T() << " " << row.state.P() << " " << row.state.D();
      EXPECT_GT(row.state.D(), 0.0);
    }
    if (c.keeps_vapour) {
      ASSERT_EQ(rows.size(), 4u);  // the vapour at 70, 80, 90 and 100 K
      for (const TableRow& row : rows) EXPECT_EQ(row.mark, RowMark::SATURATED_VAPOR);
    }
  }
}

}  // namespace
}  // namespace norvante
