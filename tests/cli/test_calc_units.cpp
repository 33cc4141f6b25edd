// `norvante calc` in each unit system: the header names every column with
// its unit, and the values typed and written are in those units.  The
// expected values are the reference's (SI molar, tests/data) converted by
// the units' definitions: 1 lbm = 0.45359237 kg, 1 ft = 0.3048 m,
// 1 in = 0.0254 m, standard gravity 9.80665 m/s2 (1 lbf), 1 Btu (the
// thermochemical one, 1 lbm warmed by 1 F at 1 cal/(g K), 1 cal =
// 4.184 J) = 0.45359237 * 4184 * 5/9 J, T(F) = 1.8 T(K) - 459.67, T(C) = T(K) - 273.15; the
// reduced units divide by nitrogen's critical constants (tests/data/
// shipped_fluids.tsv).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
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

constexpr double LBM = 0.45359237;              // kg
constexpr double FT = 0.3048;                   // m
constexpr double INCH = 0.0254;                 // m
constexpr double LBF = LBM * 9.80665;           // N
constexpr double PSI = LBF / (INCH * INCH);     // Pa
constexpr double BTU = LBM * 4184.0 * 5.0 / 9.0;  // J
constexpr double CONVERSION_TOLERANCE = 1e-6;  // relative

// A row of a reference table in tests/data.
Row reference_row(const std::string& file, const std::string& fluid, const std::string& column, double value) {
  for (const Row& row : read_table(file)) {
    if (row.fluid == fluid && row[column] == value) return row;
  }
  throw std::runtime_error("no row with " + column + " " + std::to_string(value) + " in " + file);
}

// Nitrogen's constants: molar mass (kg/mol), gas constant (J/(mol K)) and
// the critical point of its equation (K, MPa, mol/dm3).
struct Constants {
  double M, R, Tc, Pc, Dc;
};
Constants nitrogen() {
  const Row row = reference_row("shipped_fluids.tsv", "Nitrogen", "M", 28.01348);
  return {row["M"] / 1000, row["R"], row["Tred"], row["pred"], row["rhored"]};
}

// A unit system: its units' names and the conversion of SI molar values
// (MPa, K, mol/dm3, J/mol, J/(mol K), m/s) into them.
struct SystemCase {
  const char* name;
  const char *P, *T, *D, *V, *H, *S, *W, *eta, *lambda;
  std::function<double(double)> to_P, to_T, to_D, to_H, to_S, to_W;  // to_W empty: not compared
};

// A failure names the system.
void PrintTo(const SystemCase& c, std::ostream* os) { *os << c.name; }

std::vector<SystemCase> systems() {
  const Constants n = nitrogen();
  const auto same = [](double x) { return x; };
  const auto celsius = [](double T) { return T - 273.15; };
  const auto kg_m3 = [n](double D) { return D * 1000 * n.M; };
  const auto per_kg = [n](double x) { return x / n.M; };
  return {
      {"si", "MPa", "K", "mol/dm3", "dm3/mol", "J/mol", "J/mol-K", "m/s", "Pa-s", "mW/m-K", same, same, same, same, same,
       same},
      {"si-mass", "MPa", "C", "kg/m3", "m3/kg", "kJ/kg", "kJ/kg-K", "m/s", "Pa-s", "mW/m-K", same, celsius, kg_m3,
       [=](double H) { return per_kg(H) / 1000; }, [=](double S) { return per_kg(S) / 1000; }, same},
      {"engineering", "psia", "F", "lbm/ft3", "ft3/lbm", "Btu/lbm", "Btu/lbm-R", "ft/s", "lbm/ft-s", "lbf/s-F",
       [](double P) { return P * 1e6 / PSI; }, [](double T) { return 1.8 * T - 459.67; },
       [=](double D) { return kg_m3(D) * FT * FT * FT / LBM; }, [=](double H) { return per_kg(H) * LBM / BTU; },
       [=](double S) { return per_kg(S) * LBM / BTU / 1.8; }, [](double W) { return W / FT; }},
      {"dimensionless", "P/Pc", "T/Tc", "D/Dc", "V/Vc", "/RTc", "/R", "---", "Pa-s", "mW/m-K",
       [n](double P) { return P / n.Pc; }, [n](double T) { return T / n.Tc; }, [n](double D) { return D / n.Dc; },
       [n](double H) { return H / (n.R * n.Tc); }, [n](double S) { return S / n.R; }, nullptr},
      {"si-base", "Pa", "K", "mol/m3", "m3/mol", "J/mol", "J/mol-K", "m/s", "Pa-s", "W/m-K",
       [](double P) { return P * 1e6; }, same, [](double D) { return D * 1000; }, same, same, same},
  };
}

std::string heading(const std::string& name, const std::string& unit) { return name + " [" + unit + "]"; }

std::string joined(const std::vector<std::string>& cells) {
  std::string line;
  for (const std::string& c : cells) line += (line.empty() ? "" : ",") + c;
  return line;
}

double relative(double x, double ref) { return std::fabs(x - ref) / std::fabs(ref); }

class EverySystem : public ::testing::TestWithParam<SystemCase> {};

// The typed values' columns, the default properties T, P, D, H, S, Cv, Cp,
// W, then the phase, quality and status; others by --props.
TEST_P(EverySystem, HeaderNamesEachColumnWithItsUnit) {
  const SystemCase& c = GetParam();
  const ProgramRun run = run_program({"calc", "nitrogen", "PT", "--units", c.name}, "");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, joined({heading("P", c.P), heading("T", c.T), heading("T", c.T), heading("P", c.P),
                             heading("D", c.D), heading("H", c.H), heading("S", c.S), heading("Cv", c.S),
                             heading("Cp", c.S), heading("W", c.W), "phase", "quality", "status"}) +
                         "\n");

  const ProgramRun other = run_program({"calc", "nitrogen", "DH", "--units", c.name, "--props", "V,eta,lambda"}, "");
  EXPECT_EQ(other.status, 0) << other.err;
  EXPECT_EQ(other.out, joined({heading("D", c.D), heading("H", c.H), heading("V", c.V), heading("eta", c.eta),
                               heading("lambda", c.lambda), "phase", "quality", "status"}) +
                           "\n");
}

// The saturated sides follow the status, liquid then vapour.
TEST_P(EverySystem, SaturationColumnsFollowTheStatus) {
  const SystemCase& c = GetParam();
  const ProgramRun run = run_program({"calc", "nitrogen", "TX", "--units", c.name, "--props", "T", "--saturation"}, "");
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> cells = {heading("T", c.T), "x [-]", heading("T", c.T), "phase", "quality", "status"};
  for (const std::string side : {"_liq", "_vap"}) {
    cells.push_back(heading("T" + side, c.T));
    cells.push_back(heading("P" + side, c.P));
    cells.push_back(heading("D" + side, c.D));
    cells.push_back(heading("H" + side, c.H));
    cells.push_back(heading("S" + side, c.S));
  }
  EXPECT_EQ(run.out, joined(cells) + "\n");
}

// A liquid state of the reference, typed in the system's units: the
// properties come out in them.
TEST_P(EverySystem, ValuesAreInTheUnitsOfTheSystem) {
  const SystemCase& c = GetParam();
  const Row ref = reference_row("single_point_pt.tsv", "Nitrogen", "D_mol_dm3", 21.792414446995952);
  const std::string P = shortest_text(c.to_P(ref["P_MPa"])), T = shortest_text(c.to_T(ref["T_K"]));
  const ProgramRun run = run_program({"calc", "nitrogen", "PT", P, T, "--units", c.name, "--props", "P,T,D,H,S,W"});
  ASSERT_EQ(run.status, 0) << run.err;
  const CalcOutput out(run, 2);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out.phase(0), "liquid");
  EXPECT_LE(relative(out.value(0, heading("P", c.P)), c.to_P(ref["P_MPa"])), 1e-12);
  EXPECT_LE(relative(out.value(0, heading("T", c.T)), c.to_T(ref["T_K"])), 1e-12);
  EXPECT_LE(relative(out.value(0, heading("D", c.D)), c.to_D(ref["D_mol_dm3"])), CONVERSION_TOLERANCE);
  EXPECT_LE(relative(out.value(0, heading("H", c.H)), c.to_H(ref["H"])), CONVERSION_TOLERANCE);
  EXPECT_LE(relative(out.value(0, heading("S", c.S)), c.to_S(ref["S"])), CONVERSION_TOLERANCE);
  if (c.to_W) {
    EXPECT_LE(relative(out.value(0, heading("W", c.W)), c.to_W(ref["W"])), CONVERSION_TOLERANCE);
  }
}

INSTANTIATE_TEST_SUITE_P(Systems, EverySystem, ::testing::ValuesIn(systems()),
                         [](const ::testing::TestParamInfo<SystemCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) ch = ch == '-' ? '_' : ch;
                           return name;
                         });

// Values as a user types them, to the digits of a gauge: nitrogen's liquid
// at 0.1 MPa and 65.151 K as 14.5038 psia and -342.3982 F.
TEST(EngineeringUnits, TypedValuesGiveTheReferenceDensity) {
  const Row ref = reference_row("output_state.tsv", "Nitrogen", "D_mol_dm3", 30.668070159530494);
  const ProgramRun run = run_program({"calc", "nitrogen", "PT", "14.5038", "-342.3982", "--units", "engineering"});
  ASSERT_EQ(run.status, 0) << run.err;
  const CalcOutput out(run, 2);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out.typed(0, 0), "14.5038");
  EXPECT_EQ(out.typed(0, 1), "-342.3982");
  const double D = ref["D_mol_dm3"] * 1000 * nitrogen().M * FT * FT * FT / LBM;  // lbm/ft3
  EXPECT_LE(relative(out.value(0, "D [lbm/ft3]"), D), CONVERSION_TOLERANCE);
}

// --unit sets single quantities over the system: pressure in bar and
// temperature in Celsius, the rest SI molar.
TEST(UnitOverrides, SetTheUnitsOfSingleQuantities) {
  const Row ref = reference_row("single_point_pt.tsv", "Nitrogen", "D_mol_dm3", 21.792414446995952);
  const double bar = ref["P_MPa"] * 10, celsius = ref["T_K"] - 273.15;
  const ProgramRun run = run_program({"calc", "nitrogen", "PT", shortest_text(bar), shortest_text(celsius), "--units",
                                      "si", "--unit", "P=bar,T=C", "--props", "P,T,D,H"});
  ASSERT_EQ(run.status, 0) << run.err;
  const CalcOutput out(run, 2);
  EXPECT_EQ(out.header(), (testing_support::CsvRecord{"P [bar]", "T [C]", "P [bar]", "T [C]", "D [mol/dm3]",
                                                      "H [J/mol]", "phase", "quality", "status"}));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_LE(relative(out.value(0, "P [bar]"), bar), 1e-12);
  EXPECT_LE(relative(out.value(0, "T [C]"), celsius), 1e-12);
  EXPECT_LE(relative(out.value(0, "D [mol/dm3]"), ref["D_mol_dm3"]), CONVERSION_TOLERANCE);
  EXPECT_LE(relative(out.value(0, "H [J/mol]"), ref["H"]), CONVERSION_TOLERANCE);

  // Over a mass system, an energy unit alone.
  const ProgramRun mass = run_program({"calc", "nitrogen", "PT", shortest_text(ref["P_MPa"]),
                                       shortest_text(celsius), "--units", "si-mass", "--unit", "H=J/kg", "--props", "H,S"});
  ASSERT_EQ(mass.status, 0) << mass.err;
  const CalcOutput by_mass(mass, 2);
  ASSERT_EQ(by_mass.size(), 1u);
  EXPECT_LE(relative(by_mass.value(0, "H [J/kg]"), ref["H"] / nitrogen().M), CONVERSION_TOLERANCE);
  EXPECT_LE(relative(by_mass.value(0, "S [kJ/kg-K]"), ref["S"] / nitrogen().M / 1000), CONVERSION_TOLERANCE);
}

}  // namespace
}  // namespace norvante
