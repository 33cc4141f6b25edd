// The reference state each shipped file's ideal part is fixed to, through
// `norvante calc`: at the state that defines it the enthalpy (the internal
// energy for water) and the entropy have the values that define it.  The
// README's table of reference states states the same cases.
//
// The expected values are those of the definitions, not the program's:
//   NBP      h = 0, s = 0 for the saturated liquid at 0.101325 MPa;
//   IIR      h = 200 kJ/kg, s = 1 kJ/(kg K) for the saturated liquid at 0 C;
//   ideal gas at 298.15 K and 0.101325 MPa, the publication's h0 and s0
//            (argon 6197 J/mol and 154.737 J/(mol K), nitrogen 8670 J/mol
//            and 191.5 J/(mol K), oxygen 8680 J/mol and 205.043 J/(mol K));
//   water    u = 0, s = 0 for the saturated liquid at the triple point.
// Helium's offset in the coefficient data leaves s = 1e-4 R at its normal
// boiling point.  Ammonia's published ideal part carries no offset: its
// values are those of the independent implementation's saturated liquid at
// the triple point.  Air's bubble point comes from its liquid-pressure
// equation, not from an equilibrium of the equation of state: hence its
// wider tolerances.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli/calc_run.hpp"

namespace norvante {
namespace {

using testing_support::cell_number;
using testing_support::CsvRecord;
using testing_support::parse_csv;
using testing_support::run_program;

struct ReferenceCase {
  const char* fluid;
  std::vector<std::string> arguments;  // after `calc FLUID`
  const char* energy_column;
  const char* entropy_column;
  double energy;
  double entropy;
  double energy_tolerance;   // in the energy column's unit
  double entropy_tolerance;  // in the entropy column's unit
};

// The arguments of each kind of reference state.
const std::vector<std::string> NBP = {"PX", "0.101325", "0", "--props", "H,S"};
const std::vector<std::string> IDEAL_GAS = {"PT", "0.101325", "298.15", "--ideal-gas", "--props", "H,S"};
const std::vector<std::string> IIR = {"TX", "0", "0", "--units", "si-mass", "--props", "H,S"};

constexpr const char* H = "H [J/mol]";
constexpr const char* S = "S [J/mol-K]";
constexpr double HELIUM_R = 8.3144598;  // J/(mol K), the gas constant of helium's equation

std::vector<ReferenceCase> cases() {
  const auto nbp = [](const char* fluid) { return ReferenceCase{fluid, NBP, H, S, 0.0, 0.0, 1e-6, 1e-8}; };
  return {
      {"Air", {"PSAT", "0.101325", "--saturation"}, "H_liq [J/mol]", "S_liq [J/mol-K]", 0.0, 0.0, 5e-4, 2e-5},
      {"Argon", IDEAL_GAS, H, S, 6197.0, 154.737, 1e-6, 1e-7},
      nbp("CO"),
      nbp("D2"),
      nbp("Ethane"),
      nbp("Fluorine"),
      {"Helium", NBP, H, S, 0.0, 1e-4 * HELIUM_R, 1e-6, 1e-8},
      nbp("Hydrogen"),
      nbp("Krypton"),
      nbp("Methane"),
      nbp("Neon"),
      {"Nitrogen", IDEAL_GAS, H, S, 8670.0, 191.5, 1e-6, 2e-6},
      {"Oxygen", IDEAL_GAS, H, S, 8680.0, 205.043, 1e-6, 1e-7},
      nbp("Parahyd"),
      nbp("Xenon"),
      {"Water", {"TX", "273.16", "0", "--props", "U,S"}, "U [J/mol]", S, 0.0, 0.0, 1e-6, 1e-8},
      {"CO2", IIR, "H [kJ/kg]", "S [kJ/kg-K]", 200.0, 1.0, 1e-9, 1e-12},
      {"Ammonia", {"TX", "195.495", "0", "--props", "H,S"}, H, S, 0.5071300451322754, 0.001875228479877848, 1e-6,
       1e-8},
  };
}

std::size_t column_of(const CsvRecord& header, const std::string& name) {
  for (std::size_t k = 0; k < header.size(); ++k)
    if (header[k] == name) return k;
  ADD_FAILURE() << "no column " << name;
  return header.size();
}

double number_at(const CsvRecord& header, const CsvRecord& row, const std::string& name) {
  const std::size_t k = column_of(header, name);
  if (k >= row.size()) return NAN;
  return cell_number(row[k]).value_or(NAN);
}

class ShippedReferenceState : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ShippedReferenceState, GivesTheDefiningEnthalpyAndEntropy) {
  const ReferenceCase& c = GetParam();
  std::vector<std::string> arguments = {"calc", c.fluid};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  const auto run = run_program(arguments);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<CsvRecord> records = parse_csv(run.out);
  ASSERT_EQ(records.size(), 2u) << run.out;
  const CsvRecord &header = records[0], &row = records[1];
  EXPECT_EQ(row.at(column_of(header, "status")), "ok");
  EXPECT_NEAR(number_at(header, row, c.energy_column), c.energy, c.energy_tolerance) << run.out;
  EXPECT_NEAR(number_at(header, row, c.entropy_column), c.entropy, c.entropy_tolerance) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Fluids, ShippedReferenceState, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<ReferenceCase>& info) {
                           return std::string(info.param.fluid);
                         });

}  // namespace
}  // namespace norvante
